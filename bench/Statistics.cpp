/*
 * Sorts a copy of the values and interpolates linearly between the ranks on either side of
 * q·(n−1); Median is the 0.5 quantile.
 */
#include "Statistics.h"

#include <algorithm>
#include <cmath>

namespace tavrel::bench {

double Quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // For example, {1,2,3,4} with q 0.5 gives at 1.5, below 1 and above 2, so the result is 2 +
    // (3−2)·0.5 = 2.5.
    const double at = q * static_cast<double>(values.size() - 1);
    const auto below = static_cast<size_t>(std::floor(at));
    const size_t above = std::min(values.size() - 1, below + 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

double Median(std::vector<double> values) {
    return Quantile(std::move(values), 0.5);
}

}  // namespace tavrel::bench
