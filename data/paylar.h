#pragma once

#include <vector>

// The pie chart's rounding of shares, here beside the other number helpers so that the chart's
// labels and the questions asked about it give the same whole numbers.

// Whole percentages (`butun` 100) or whole degrees (360) by largest remainders: each part gets
// the whole part of its exact share, and what is left goes to the largest remainders (of equal
// ones the larger value first), equal values all alike, so that equal values always read alike
// and a larger value never less than a smaller one. The sum comes as near the whole as that
// allows: equal values that would overshoot go up only when that comes nearer, or as near with
// remainders of a half or more. The values are at least 0 with a sum above 0.
std::vector<int> en_buyuk_kalanla_yuvarla(const std::vector<double>& degerler, int butun);
