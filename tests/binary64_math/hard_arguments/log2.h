#pragma once

#include <vector>

namespace tavrin::testing {

// Arguments whose base-2 logarithm is hard to round or exact.
inline const std::vector<double> HARD_LOG2_ARGUMENTS = {
    // Beside 1, where log2 x = t / ln2 - ..., and beside the square root of 2.
    1.0000000000000002, 0.9999999999999999, 0x1.0000000000003p+0, 0x1.fffffffffffffp-1,
    0x1.ffffffffffffep-1, 0x1.6a09e667f3bccp+0, 0x1.6a09e667f3bcdp+0,
    // Powers of two (exact results) at the ends of the range, and their neighbours.
    0x1p-1074, 0x1p-1022, 0x1.fffffffffffffp-1023, 0x1p+1023, 0x1.fffffffffffffp+1023, 2.0, 0.5};

} // namespace tavrin::testing
