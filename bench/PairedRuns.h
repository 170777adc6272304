#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tavrel::bench {

// Cases measured in turn, round after round, in one process (A B C A B C ...), so that a slow
// spell of a shared machine falls on every case of a round alike. A ratio of two cases is taken
// round by round, never as a ratio of figures taken at different times.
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
    // One round: every case, starting from a different one each round.
    void Round();

    // A case's values, one a round.
    const std::vector<double>& Values(size_t index) const { return cases_.at(index).values; }
    // The ratios of two cases' values, one a round.
    std::vector<double> Ratios(size_t numerator, size_t denominator) const;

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
