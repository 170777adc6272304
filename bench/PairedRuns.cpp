/*
 * Add stores each case, Calibrate sets how many runs a round of it takes, and every Round appends
 * one value to each case, so Ratios can pair two cases' values of the same round by index.
 */
#include "PairedRuns.h"

#include <algorithm>
#include <cmath>

namespace tavrel::bench {

namespace {
double SecondsOf(const std::function<void()>& run, int times) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i) run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

size_t PairedRuns::Add(std::string name, std::function<void()> run, std::function<void()> settle,
                       Value value) {
    // With no value given, a round's value is the mean time of one run: 0.02 s over 4 runs gives
    // 0.005.
    if (!value) value = [](double seconds, int runs) { return seconds / runs; };
    cases_.push_back(
        Case{std::move(name), std::move(run), std::move(settle), std::move(value), 1, {}});
    return cases_.size() - 1;
}

void PairedRuns::Calibrate(std::chrono::microseconds minimum) {
    const double wanted = std::chrono::duration<double>(minimum).count();
    for (Case& c : cases_) {
        c.run();
        if (c.settle) c.settle();
        const double once = std::max(SecondsOf(c.run, 1), 1e-7);
        if (c.settle) c.settle();
        (void)c.value(once, 1);  // whatever it gathered belongs to no round
        // With 5000 us wanted and one run of 0.0012 s, ceil(4.17) gives 5 runs a round. A run
        // slower than the minimum still gets one run, and the 1e-7 floor above keeps the division
        // finite.
        c.runsPerRound = std::max(1, static_cast<int>(std::ceil(wanted / once)));
    }
}

void PairedRuns::Round() {
    for (size_t k = 0; k < cases_.size(); ++k) {
        Case& c = cases_[(rounds_ + k) % cases_.size()];
        const double seconds = SecondsOf(c.run, c.runsPerRound);
        if (c.settle) c.settle();
        c.values.push_back(c.value(seconds, c.runsPerRound));
    }
    ++rounds_;
}

std::vector<double> PairedRuns::Ratios(size_t numerator, size_t denominator) const {
    const std::vector<double>& a = cases_.at(numerator).values;
    const std::vector<double>& b = cases_.at(denominator).values;
    std::vector<double> ratios;
    // Only rounds both cases have are paired, and a round whose denominator is not positive is
    // dropped, so the result can be shorter than either list.
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (b[i] > 0) ratios.push_back(a[i] / b[i]);
    return ratios;
}

}  // namespace tavrel::bench
