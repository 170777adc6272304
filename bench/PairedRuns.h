#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "Statistics.h"

namespace tavrel::bench {

// A ratio of two cases' times: the median of the ratios of the rounds, and the quartiles that
// say how far the rounds spread around it.
struct RatioSpread {
    double median = 0;
    double q1 = 0;
    double q3 = 0;
    // Half the distance between the quartiles, as a share of the median.
    double Spread() const { return median > 0 ? (q3 - q1) / (2 * median) : 0; }
};

// Cases measured in turn, round after round, in one process (A B C A B C ...), so that a slow
// spell of a shared machine falls on every case of a round alike. A ratio of two cases is the
// median of their ratios round by round, never a ratio of medians taken at different times.
class PairedRuns {
public:
    // What a round of a case measured, from its runs' time; by default the time of one run.
    using Value = std::function<double(double seconds, int runs)>;

    // `run` does the case once; a case done in under `minimum` is repeated within a round until
    // it takes that long. `settle`, untimed, follows a case's runs in each round, so that what one
    // case leaves behind is not paid by the next.
    size_t Add(std::string name, std::function<void()> run, std::function<void()> settle = {},
               Value value = {});
    // Runs each case once untimed (first runs pay for caches and lazy set-ups) and finds how
    // many runs a round of it takes.
    void Calibrate(std::chrono::microseconds minimum = std::chrono::microseconds(5000));
    // One round: every case, starting from a different one each round. Its time in seconds.
    double Round();

    // The median of a case's values (by default, of the time of one run in seconds).
    double Median(size_t index) const;
    RatioSpread Ratio(size_t numerator, size_t denominator) const;

    // Counters NAME (the median), NAME_q1 and NAME_q3 of a ratio.
    static void Report(benchmark::State& state, const std::string& name, const RatioSpread& ratio);

private:
    struct Case {
        std::string name;
        std::function<void()> run;
        std::function<void()> settle;
        Value value;
        int runsPerRound = 1;
        std::vector<double> values;  // one a round
    };
    std::vector<Case> cases_;
    size_t rounds_ = 0;
};

}  // namespace tavrel::bench
