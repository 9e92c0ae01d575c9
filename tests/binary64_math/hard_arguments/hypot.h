#pragma once

#include <utility>
#include <vector>

namespace tavrin::testing {

// Pairs (x, y) for hypot at the edges of its evaluation.
inline const std::vector<std::pair<double, double>> HARD_HYPOT_ARGUMENTS = {
    // Overflow edges.
    {0x1.fffffffffffffp+1023, 0x1.fffffffffffffp+1023},
    {0x1.fffffffffffffp+1023, 1.0},
    {0x1.6a09e667f3bccp+1023, 0x1.6a09e667f3bccp+1023},
    {0x1.6a09e667f3bcdp+1023, 0x1.6a09e667f3bcdp+1023},
    // Subnormal operands.
    {0x1p-1074, 0x1p-1074},
    {3e-324, 4e-324},
    // One operand far smaller than the other: y^2 / 2 beside half an ulp of x.
    {1.0, 0x1p-27},
    {1.0, 0x1.000001p-26},
    {1.0, 0x1p-60},
    // Exact: a Pythagorean triple.
    {3.0, 4.0}};

} // namespace tavrin::testing
