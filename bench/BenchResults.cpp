/*
 * Reads a Google Benchmark JSON file into a map of repetitions per case name, plus the context as
 * text. Load rewrites non-JSON numbers, keeps either the single iterations or, when there are
 * none, only the medians, and strips the run suffixes. It stores every numeric field along with a
 * real_time_us derived from it. Values, Context and Names are read-only lookups over what Load
 * built, and Names keeps the order in which the cases first appeared.
 */
#include "BenchResults.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace tavrel::bench {

namespace {
// Converts to microseconds: 2500 ns gives 2.5 and 3 ms gives 3000. Any other unit, "us" included,
// is returned as it is.
double Microseconds(double time, const QString& unit) {
    if (unit == "ns") return time / 1000;
    if (unit == "ms") return time * 1000;
    if (unit == "s") return time * 1e6;
    return time;
}
}  // namespace

std::optional<BenchResults> BenchResults::Load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // Counters can be NaN or infinite, which JSON has no words for.
    QByteArray text = file.readAll();
    // Only words right after ": " are replaced, the way the writer places values. They become
    // null, which isDouble rejects, so such counters are dropped from fields.
    for (const char* word : {"-NaN", "NaN", "-nan", "nan", "-Infinity", "Infinity", "-inf", "inf"})
        text.replace(QByteArray(": ") + word, ": null");
    const QJsonDocument document = QJsonDocument::fromJson(text);
    if (!document.isObject()) return std::nullopt;
    BenchResults results;
    const QJsonObject context = document.object().value("context").toObject();
    for (auto it = context.begin(); it != context.end(); ++it) {
        // Array values are joined as two-decimal numbers: [1.5, 2] becomes "1.50, 2.00".
        if (it.value().isArray()) {
            QStringList parts;
            for (const QJsonValue& v : it.value().toArray())
                parts << QString::number(v.toDouble(), 'f', 2);
            results.context_[it.key().toStdString()] = parts.join(", ").toStdString();
        } else {
            results.context_[it.key().toStdString()] =
                it.value().toVariant().toString().toStdString();
        }
    }
    // Removes every suffix wherever it occurs, so "BM_X/iterations:21/repeats:1/manual_time"
    // becomes "BM_X".
    static const QRegularExpression suffixes(
        "/(iterations:\\d+|repeats:\\d+|manual_time|real_time|min_time:[0-9.]+)");
    const QJsonArray runs = document.object().value("benchmarks").toArray();
    // Single runs where there are any; a file of aggregates only gives its medians.
    bool bHasIterations = false;
    for (const QJsonValue& value : runs)
        bHasIterations |= value.toObject().value("run_type").toString() == "iteration";
    for (const QJsonValue& value : runs) {
        const QJsonObject run = value.toObject();
        const bool bIteration = run.value("run_type").toString() == "iteration";
        // If any iteration exists, all aggregates are skipped; otherwise only the rows named
        // median are kept.
        if (bHasIterations ? !bIteration
                           : run.value("aggregate_name").toString() != QStringLiteral("median"))
            continue;
        if (run.contains("error_occurred") && run.value("error_occurred").toBool()) continue;
        const std::string name = run.value("run_name").toString().remove(suffixes).toStdString();
        std::map<std::string, double> fields;
        for (auto it = run.begin(); it != run.end(); ++it)
            if (it.value().isDouble()) fields[it.key().toStdString()] = it.value().toDouble();
        fields["real_time_us"] =
            Microseconds(run.value("real_time").toDouble(), run.value("time_unit").toString());
        // order_ gets a name only the first time it appears, so later repetitions keep the order
        // of the first one.
        if (!results.runs_.count(name)) results.order_.push_back(name);
        results.runs_[name].push_back(std::move(fields));
    }
    return results;
}

std::vector<double> BenchResults::Values(const std::string& name, const std::string& field) const {
    std::vector<double> values;
    const auto runs = runs_.find(name);
    if (runs == runs_.end()) return values;
    for (const auto& fields : runs->second)
        if (const auto it = fields.find(field); it != fields.end()) values.push_back(it->second);
    return values;
}

std::string BenchResults::Context(const std::string& key) const {
    const auto it = context_.find(key);
    return it == context_.end() ? std::string() : it->second;
}

std::vector<std::string> BenchResults::Names(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const std::string& name : order_)
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    return names;
}

}  // namespace tavrel::bench
