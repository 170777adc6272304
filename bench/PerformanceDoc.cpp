/*
 * Fill copies the template and replaces each {{...}} with what Directive makes of its
 * space-separated words. Directive picks a source, reads a case's field as a list of values, and
 * turns their median and quartiles into a figure, or hands table words to Table and Rows. Every
 * figure it cannot make is written n/a and appended to problems_, so one pass over the template
 * collects all of them. Tables and charts read only the offscreen results; the xvfb results are
 * reached only through directives that name that source.
 */
#include "PerformanceDoc.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <optional>

#include "LineChart.h"
#include "Statistics.h"

namespace tavrel::bench {

namespace {

// These must match the arguments the load and save benchmarks ran with, or the cells they name
// come out missing.
const std::vector<int> kItemCounts{1, 10, 30, 60};
const std::vector<int> kIconSides{32, 128, 512, 1024};

std::string Fixed(double value, int digits) {
    char text[64];
    // %.*f takes the digit count as an argument: Fixed(2.345, 1) gives 2.3.
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

// "± 3 %", from the quartiles around the median.
std::string SpreadText(double median, double q1, double q3) {
    // A zero median would divide by zero below.
    if (median == 0) return "± 0 %";
    // Half the interquartile range as a share of the median: median 40 with quartiles 37 and 41
    // gives 4/80*100 = 5, written 5.0 because it is under 10.
    const double spread = (q3 - q1) / (2 * std::fabs(median)) * 100;
    return "± " + Fixed(spread, spread < 10 ? 1 : 0) + " %";
}

// Enough digits for a ratio to say something.
int DigitsFor(double value) {
    // 3.456 gives 3.46, and 42.5 gives 42.5.
    return std::fabs(value) >= 100 ? 0 : std::fabs(value) >= 10 ? 1 : 2;
}

}  // namespace

PerformanceDoc::PerformanceDoc(const BenchResults* offscreen, const BenchResults* xvfb)
    : offscreen_(offscreen), xvfb_(xvfb) {}

// An unknown name is listed here, and the caller then lists the directive itself as well through
// Missing.
const BenchResults* PerformanceDoc::Source(const std::string& name) {
    if (name == "offscreen") return offscreen_;
    if (name == "xvfb") return xvfb_;
    problems_.push_back("unknown source " + name);
    return nullptr;
}

std::string PerformanceDoc::Missing(const std::string& what) {
    problems_.push_back("no figure for " + what);
    return "n/a";
}

std::string PerformanceDoc::Fill(const std::string& text) {
    // Everything between {{ and the first } is captured, so a directive cannot hold a closing
    // brace.
    static const QRegularExpression directive("\\{\\{([^}]*)\\}\\}");
    const QString source = QString::fromStdString(text);
    QString filled;
    qsizetype last = 0;
    // Text between matches is copied unchanged, and `last` marks where the next copy starts; the
    // tail after the final match is added after the loop.
    for (auto it = directive.globalMatch(source); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        filled += source.mid(last, match.capturedStart() - last);
        std::vector<std::string> words;
        // Runs of spaces yield no empty words, so extra spaces inside a directive change nothing.
        for (const QString& word : match.captured(1).split(' ', Qt::SkipEmptyParts))
            words.push_back(word.toStdString());
        filled += QString::fromStdString(Directive(words));
        last = match.capturedEnd();
    }
    filled += source.mid(last);
    return filled.toStdString();
}

std::string PerformanceDoc::Directive(const std::vector<std::string>& w) {
    std::string all;
    for (const std::string& word : w) all += (all.empty() ? "" : " ") + word;
    // A table names no source, so it is checked before the word counts the other directives need.
    if (w.size() == 2 && w[0] == "table") return Table(w[1]);
    if (w.size() < 3) {
        problems_.push_back("cannot read {{" + all + "}}");
        return "n/a";
    }
    const BenchResults* results = Source(w[1]);
    if (results == nullptr) return Missing(all);
    // An empty context value counts as missing.
    if (w[0] == "context" && w.size() == 3) {
        const std::string value = results->Context(w[2]);
        return value.empty() ? Missing(all) : value;
    }
    if (w.size() < 4) {
        problems_.push_back("cannot read {{" + all + "}}");
        return "n/a";
    }
    const std::vector<double> values = results->Values(w[2], w[3]);
    if (values.empty()) return Missing(all);
    const double median = Median(values);
    // Median 0.0123 with DIGITS 1 and SCALE 1000 is written 12.3.
    if (w[0] == "value" && (w.size() == 5 || w.size() == 6)) {
        const double scale = w.size() == 6 ? std::stod(w[5]) : 1.0;
        return Fixed(median * scale, std::stoi(w[4]));
    }
    // Paired ratios carry their quartiles as counters; repeated figures have their repetitions.
    const std::vector<double> q1s = results->Values(w[2], w[3] + "_q1"),
                              q3s = results->Values(w[2], w[3] + "_q3");
    // Counters named FIELD_q1 and FIELD_q3 carry quartiles over pooled rounds, and their medians
    // are used; without them, the quartiles come from the repetitions' values.
    const bool bPaired = !q1s.empty() && !q3s.empty();
    const double q1 = bPaired ? Median(q1s) : Quantile(values, 0.25);
    const double q3 = bPaired ? Median(q3s) : Quantile(values, 0.75);
    if (w[0] == "spread" && w.size() == 4) return SpreadText(median, q1, q3);
    if (w[0] == "ratio" && w.size() == 4) {
        // Here spread is a fraction compared with kStableSpread: median 1.2 with quartiles 1.0 and
        // 1.5 gives 0.5/2.4 = 0.21, written 1.20 (± 21 %: unstable).
        const double spread = median == 0 ? 0 : (q3 - q1) / (2 * median);
        return Fixed(median, DigitsFor(median)) + " (" + SpreadText(median, q1, q3) +
               (spread > kStableSpread ? ": unstable" : "") + ")";
    }
    if (w[0] == "share" && w.size() == 4) {
        // A share under 0.1 gets one decimal: 0.042 is written 4.2 %.
        const int digits = median < 0.1 ? 1 : 0;
        return Fixed(median * 100, digits) + " % (quartiles " + Fixed(q1 * 100, digits) + " to " +
               Fixed(q3 * 100, digits) + " %)";
    }
    if (w[0] == "verdict" && w.size() == 5) {
        const double limit = std::stod(w[4]);
        // Met only when even the upper quartile is within LIMIT, and not met only when even the
        // lower one is above it: with LIMIT 1.5, quartiles 1.3 and 1.6 settle nothing.
        if (q3 <= limit) return "met";
        if (q1 > limit) return "not met";
        return "not settled by this run (its quartiles lie on both sides of " + w[4] + ")";
    }
    // An unknown first word, or a known one with the wrong count of words, ends here.
    problems_.push_back("cannot read {{" + all + "}}");
    return "n/a";
}

std::string PerformanceDoc::Table(const std::string& name) {
    std::string table = Rows(name);
    if (!table.empty() && table.back() == '\n') table.pop_back();  // the template ends the line
    return table;
}

std::string PerformanceDoc::Rows(const std::string& name) {
    const BenchResults* r = offscreen_;
    if (r == nullptr) return Missing("table " + name);
    // Yields nothing when the case or field is absent, so each cell can choose between a figure
    // and n/a.
    const auto median = [&](const std::string& c,
                            const std::string& field) -> std::optional<double> {
        const std::vector<double> values = r->Values(c, field);
        if (values.empty()) return std::nullopt;
        return Median(values);
    };
    std::string table;
    if (name == "load" || name == "save") {
        const std::string prefix = name == "load" ? "BM_Load/" : "BM_Save/";
        table = "| items |";
        for (const int side : kIconSides)
            table += " " + std::to_string(side) + " × " + std::to_string(side) + " |";
        table += "\n|---|";
        // A Markdown separator: one column for the items and one for each icon side.
        for (size_t i = 0; i < kIconSides.size(); ++i) table += "---|";
        table += "\n";
        for (const int items : kItemCounts) {
            table += "| " + std::to_string(items) + " |";
            for (const int side : kIconSides) {
                const std::string c = prefix + std::to_string(items) + "/" + std::to_string(side);
                const auto time = median(c, "real_time_us");
                const auto memory = median(c, "peak_growth_mib");
                // 2345 us is written 2.3 ms (one decimal under 10 ms) and 23456 us as 23 ms.
                // Memory is added only when the case has it, and a missing time lists the case
                // name as a problem.
                table += " " +
                         (time ? Fixed(*time / 1000, *time < 10000 ? 1 : 0) + " ms" : Missing(c)) +
                         (memory ? ", +" + Fixed(*memory, 1) + " MiB" : std::string()) + " |";
            }
            table += "\n";
        }
        if (name == "load") {
            table += "| file of 60 items |";
            for (const int side : kIconSides) {
                const auto size = median("BM_Load/60/" + std::to_string(side), "file_mib");
                table += " " + (size ? Fixed(*size, 2) + " MiB" : Missing("file size")) + " |";
            }
            table += "\n";
        }
        return table;
    }
    if (name == "own-work") {
        table = "| case | value | goal |\n|---|---|---|\n";
        for (const std::string& c : r->Names("BM_BandCopy/")) {
            // 12 is the length of BM_BandCopy/, so args is the rest of the name, matched with the
            // BM_Memmove case that has the same arguments.
            const std::string args = c.substr(12);
            const auto copy = median(c, "bytes_per_second");
            const auto move = median("BM_Memmove/" + args, "bytes_per_second");
            if (copy && move && *move > 0)
                table += "| band copy / memmove, " + args + " (height/width) | " +
                         Fixed(*copy / *move, 1) + " | >= 0.8 |\n";
        }
        for (const char* c : {"BM_Slide/1080", "BM_Scroll"})
            if (const auto allocs = median(c, "allocs_per_frame"))
                table += std::string("| allocations in a frame, ") + (c + 3) + " | " +
                         Fixed(*allocs, 0) + " | 0 |\n";
        const struct {
            const char* c;
            const char* what;
        } times[] = {
            {"BM_Slide/300", "Slide/300, a switch there and back, frames not presented"},
            {"BM_Slide/1080", "Slide/1080, a switch there and back, frames not presented"},
            {"BM_SlideAtRatio2/300", "Slide/300 at ratio 2, a switch there and back"},
            {"BM_SlideAtRatio2/1080", "Slide/1080 at ratio 2, a switch there and back"},
            {"BM_Scroll", "Scroll, one down and one up, frames not presented"},
            {"BM_StaticPaint", "StaticPaint (6 menus × 10 items, 240 × 1080)"},
            {"BM_ScaleAtPaint", "ScaleAtPaint (10 icons scaled at a paint)"},
            {"BM_Click", "Click (press and release to MenuItemClick)"},
        };
        // Unlike the load and save cells, these rows are left out without a problem when their
        // case did not run.
        for (const auto& t : times)
            if (const auto us = median(t.c, "real_time_us"))
                table += std::string("| ") + t.what + " | " + Fixed(*us, 1) + " us | |\n";
        for (const std::string& c : r->Names("BM_SetupCache/"))
            if (const auto us = median(c, "us_per_icon"))
                table += "| SetupCache per icon of " + c.substr(14) + " × " + c.substr(14) + " | " +
                         Fixed(*us, 1) + " us | |\n";
        // The median is in microseconds and is written in milliseconds; a missing peak growth is
        // written 0.
        if (const auto ms = median("BM_LoadLargeIcons", "real_time_us"))
            table += "| LoadLargeIcons (60 icons of 4096 × 4096, a painted bar) | " +
                     Fixed(*ms / 1000, 0) + " ms, peak +" +
                     Fixed(median("BM_LoadLargeIcons", "peak_growth_mib").value_or(0), 0) +
                     " MiB | < 1024 MiB |\n";
        return table;
    }
    problems_.push_back("no table named " + name);
    return "n/a";
}

bool PerformanceDoc::SaveCharts(const QString& folder) const {
    if (offscreen_ == nullptr) return false;
    LineChart slide{QStringLiteral("A slide from menu 1 to menu 3 of three, 120 pixels wide, "
                                   "frames not presented"),
                    QStringLiteral("bar height (pixels)"),
                    QStringLiteral("one menu switch (microseconds)"),
                    {{"slide", {}}}};
    for (const std::string& c : offscreen_->Names("BM_Slide/"))
        if (const auto values = offscreen_->Values(c, "real_time_us"); !values.empty())
            slide.series[0].points[std::stod(c.substr(9))] = Median(values) / 2;
    LineChart load{QStringLiteral("LoadInstance up to the bar on the window, 240 × 1080"),
                   QStringLiteral("items in the settings file"),
                   QStringLiteral("load time (milliseconds, logarithmic)"),
                   {},
                   true};
    for (const int side : kIconSides) {
        LineChart::Series series{"icons of " + std::to_string(side) + " × " + std::to_string(side),
                                 {}};
        // A missing case leaves a gap in that side's line instead of adding a problem.
        for (const int items : kItemCounts)
            if (const auto values = offscreen_->Values(
                    "BM_Load/" + std::to_string(items) + "/" + std::to_string(side),
                    "real_time_us");
                !values.empty())
                series.points[items] = Median(values) / 1000;
        load.series.push_back(std::move(series));
    }
    // Both charts are saved before their results are combined, so a failed first save does not
    // skip the second.
    const bool bSlide = slide.Save(folder + "/slide-time.png");
    const bool bLoad = load.Save(folder + "/load-time.png");
    return bSlide && bLoad;
}

}  // namespace tavrel::bench
