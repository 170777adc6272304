#pragma once

#include <vector>

namespace tavrel::bench {

// The q-quantile of `values` (linear between the nearest ranks), and the median; 0 when empty.
double Quantile(std::vector<double> values, double q);
double Median(std::vector<double> values);

}  // namespace tavrel::bench
