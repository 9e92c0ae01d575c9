#pragma once

#include <vector>

namespace tavrin::testing {

// Arguments whose cosine is hard to round, or whose reduction is.
inline const std::vector<double> HARD_COS_ARGUMENTS = {
    // x^2/2 beside 2^-54, an odd multiple of half the gap below 1 (within 2^-49 to 2^-54 ulp of
    // a midpoint), and the edge of the small-argument rule.
    0x1.6a09e667f3bcdp-27, 0x1.3988e1409212ep-26, 0x1.94c583ada5b53p-26, 0x1.deeea11683f49p-26,
    0x1.0f876ccdf6cd9p-25, 0x1.2c2fc595456a7p-25, 0x1p-27, 0x1.fffffffffffffp-28,
    // The hardest cases of a search with MPFR.
    0x1.a2b70619dbec7p-13, 0x1.875ae2dbd4a34p+1, 0x1.953a189b4d11fp-7, 0x1.f544748665a5fp+5,
    0x1.26077258fe9e1p+5,
    // The hardest cases known of the reduction: the binary64 numbers nearest to a multiple of
    // pi/2 below 2^19, and the worst of all (Kahan and McDonald).
    1.5707963267948966, 3.141592653589793, 4.71238898038469, 6.283185307179586,
    0x1.921fb54442d18p+3, 0x1.2d97c7f3321d2p+5, 0x1.c463abeccb2bbp+8, 0x1.6ac5b262ca1ffp+15,
    0x1.5fdbbe9bba775p+18, 0x1.6a1d8e3d7a06p+15, 0x1.6ac5b262ca1ffp+849,
    6381956970095103.0 * 0x1p797,
    // COS_SEARCH
};

} // namespace tavrin::testing
