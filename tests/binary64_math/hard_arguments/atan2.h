#pragma once

#include <utility>
#include <vector>

namespace tavrin::testing {

// Pairs (y, x) for atan2 at the edges of its evaluation.
inline const std::vector<std::pair<double, double>> HARD_ATAN2_ARGUMENTS = {
    // On an axis's side: a result of pi/2 or pi minus a subnormal, and far apart exponents.
    {0x1p-1074, 1.0},
    {0x1p-1074, -1.0},
    {1.0, 0x1p-1074},
    {0x1p-1000, 0x1p+1000},
    {1e-300, 1e300},
    // On the diagonals, where the result is an odd multiple of pi/4.
    {1.0, 1.0},
    {-1.0, 1.0},
    {1.0, -1.0},
    {0x1p-1000, 0x1p-1000},
    {0x1p+1000, -0x1p+1000}};

} // namespace tavrin::testing
