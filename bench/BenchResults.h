#pragma once

#include <QString>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tavrel::bench {

// The results of one tavrel-bench run as its JSON holds them: every repetition of every case,
// under the case's name without Google Benchmark's suffixes ("BM_PresentedSwitch", not
// "BM_PresentedSwitch/iterations:21/repeats:1/manual_time"), and the run's context.
class BenchResults {
public:
    static std::optional<BenchResults> Load(const QString& path);

    bool Has(const std::string& name) const { return runs_.count(name) != 0; }
    // A field of every repetition of a case: a counter, or "real_time_us" (the time of one
    // iteration in microseconds). Empty when there is none.
    std::vector<double> Values(const std::string& name, const std::string& field) const;
    // A value of the context, as text ("date", "cpu_model", "qt_platform", ...).
    std::string Context(const std::string& key) const;
    // The names of the cases that start with `prefix`, in the order they ran.
    std::vector<std::string> Names(const std::string& prefix) const;

private:
    std::map<std::string, std::vector<std::map<std::string, double>>> runs_;
    std::vector<std::string> order_;
    std::map<std::string, std::string> context_;
};

}  // namespace tavrel::bench
