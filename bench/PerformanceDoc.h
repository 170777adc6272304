#pragma once

#include <QString>
#include <string>
#include <vector>

#include "BenchResults.h"

namespace tavrel::bench {

// docs/performance.md from its template (bench/performance.md.in) and one run's results: the
// offscreen run of every case and the Xvfb run of the presented path. The template's prose
// stays; each {{...}} becomes a figure of the run:
//   {{context SOURCE KEY}}                  a value of the run's context (date, cpu_model, ...)
//   {{value SOURCE CASE FIELD DIGITS [SCALE]}}  the median over repetitions, times SCALE
//   {{spread SOURCE CASE FIELD}}            how far the repetitions spread: "± 3 %"
//   {{ratio SOURCE CASE FIELD}}             a paired ratio and its spread, "unstable" past ±10 %
//   {{share SOURCE CASE FIELD}}             a share in percent with its quartiles
//   {{verdict SOURCE CASE FIELD LIMIT}}     whether a paired ratio is at most LIMIT
//   {{table NAME}}                          a table of many cases: load, save, own-work
// SOURCE is "offscreen" or "xvfb"; FIELD a counter or real_time_us. A figure the run lacks is
// written "n/a" and listed in Problems().
class PerformanceDoc {
public:
    PerformanceDoc(const BenchResults* offscreen, const BenchResults* xvfb);

    std::string Fill(const std::string& text);
    const std::vector<std::string>& Problems() const { return problems_; }
    // The charts the template shows: slide-time.png and load-time.png.
    bool SaveCharts(const QString& folder) const;
    // A spread wider than this makes a ratio "unstable".
    static constexpr double kStableSpread = 0.10;

private:
    std::string Directive(const std::vector<std::string>& words);
    std::string Table(const std::string& name);
    std::string Rows(const std::string& name);
    const BenchResults* Source(const std::string& name);
    std::string Missing(const std::string& what);

    const BenchResults* offscreen_;
    const BenchResults* xvfb_;
    std::vector<std::string> problems_;
};

}  // namespace tavrel::bench
