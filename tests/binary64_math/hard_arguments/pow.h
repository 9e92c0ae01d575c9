#pragma once

#include <utility>
#include <vector>

namespace tavrin::testing {

// Pairs (x, y) whose power x^y is hard to round: exact or halfway between two binary64 numbers.
inline const std::vector<std::pair<double, double>> HARD_POW_ARGUMENTS = {
    // Halfway: x^2 of 54 significant bits, (m^2)^1.5 = m^3 for odd m with m^3 in [2^53, 2^54).
    {0x1p26 + 1.0, 2.0},
    {0x1p27 - 1.0, 2.0},
    {0x1p27 - 3.0, 2.0},
    {208065.0 * 208065.0, 1.5},
    {208065.0 * 208065.0 * 208065.0 * 208065.0, 0.75},
    {1553.0 * 1553.0, 2.5},
    // Exact results at the ends of the range: the smallest subnormal, overflow.
    {0.5, 1074.0},
    {2.0, -1074.0},
    {2.0, -1075.0},
    {2.0, 1023.0},
    {2.0, 1024.0},
    {16.0, 0.25},
    {0.25, -1.5}};

} // namespace tavrin::testing
