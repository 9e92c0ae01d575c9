#pragma once

#include <vector>

namespace tavrin::testing {

// Arguments whose natural logarithm lies very near a midpoint between two binary64 numbers.
inline const std::vector<double> HARD_LOG_ARGUMENTS = {
    // Beside 1, where ln x = t - t^2/2 + ..., and the ends of the range.
    1.0000000000000002, 0.9999999999999999, 0x1.0000000000003p+0, 0x1.fffffffffffffp-1,
    0x1.ffffffffffffep-1, 0x1p-1074, 0x1.fffffffffffffp+1023, 2.0, 0.5, 0x1.6a09e667f3bccp+0,
    0x1.6a09e667f3bcdp+0,
    // The hardest cases of a search with MPFR.
    0x1.2c553963529a3p-420, 0x1.872a8d3e816b5p+831, 0x1.3c765f0a7fba7p-1, 0x1.63ea74512e7e8p+0};

} // namespace tavrin::testing
