#pragma once

#include <vector>

namespace tavrin::testing {

// Arguments whose exponential lies very near a midpoint between two binary64 numbers.
inline const std::vector<double> HARD_EXP_ARGUMENTS = {
    // From the literature: within 2^-58.6 ulp of a midpoint.
    0x1.9e9cbbfd6080bp-31, -0x1.9e9cbbfd6080bp-31,
    // Results just beside 1 + 2^-53 and 1 - 2^-54, and the smallest arguments.
    0x1p-53, -0x1p-54, 0x1.0000000000001p-53, 0x1.fffffffffffffp-55, -0x1.0000000000001p-54,
    0x1.8p-52, -0x1.8p-53, 0x1p-60, -0x1p-60, 0x1p-1074, -0x1p-1074,
    // The hardest cases of a search with MPFR.
    -0x1.efc0fc4ec7413p+8, -0x1.4f8842e39a97p+6, -0x1.b66ccdf12dce8p+8, -0x1.13a9beb16df89p-8};

} // namespace tavrin::testing
