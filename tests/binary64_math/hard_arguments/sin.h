#pragma once

#include <vector>

namespace tavrin::testing {

// Arguments whose sine is hard to round, or whose reduction is.
inline const std::vector<double> HARD_SIN_ARGUMENTS = {
    // Beside 2^-26, where x^3/6 is half an ulp of x (within 2^-49 ulp of a midpoint); the edge
    // of the small-argument rule; the smallest subnormal and normal numbers.
    0x1.7137449123efdp-26, -0x1.7137449123efdp-26, 0x1p-27, 0x1.fffffffffffffp-28, 0x1p-1074,
    -0x1p-1022,
    // The hardest cases of a search with MPFR.
    -0x1.9bc100691d21p+0, 0x1.4bbe323df455ap+4, 0x1.79fad297c957p+6, 0x1.2af980c5b7a62p+5,
    // The hardest cases known of the reduction: the binary64 numbers nearest to a multiple of
    // pi/2 below 2^19, and the worst of all (Kahan and McDonald).
    1.5707963267948966, 3.141592653589793, 4.71238898038469, 6.283185307179586,
    0x1.921fb54442d18p+3, 0x1.2d97c7f3321d2p+5, 0x1.c463abeccb2bbp+8, 0x1.6ac5b262ca1ffp+15,
    0x1.5fdbbe9bba775p+18, 0x1.6a1d8e3d7a06p+15, 0x1.6ac5b262ca1ffp+849,
    6381956970095103.0 * 0x1p797,
    // SIN_SEARCH
};

} // namespace tavrin::testing
