#pragma once

#include <vector>

#include "tests/binary64_math/hard_arguments/reductions.h"

namespace tavrin::testing {

// Arguments whose cosine is hard to round, or whose reduction is, beside those of both lists
// (reductions.h).
inline const std::vector<double> HARD_COSINE_ONLY_ARGUMENTS = {
    // x^2/2 beside 2^-54, an odd multiple of half the gap below 1 (within 2^-49 to 2^-54 ulp of
    // a midpoint), and the edge of the small-argument rule.
    0x1.6a09e667f3bcdp-27, 0x1.3988e1409212ep-26, 0x1.94c583ada5b53p-26, 0x1.deeea11683f49p-26,
    0x1.0f876ccdf6cd9p-25, 0x1.2c2fc595456a7p-25, 0x1p-27, 0x1.fffffffffffffp-28,
    // The hardest cases of a search with MPFR.
    0x1.a2b70619dbec7p-13, 0x1.875ae2dbd4a34p+1, 0x1.953a189b4d11fp-7, 0x1.f544748665a5fp+5,
    0x1.26077258fe9e1p+5,
    // Within 2^-30.5 to 2^-37 ulp of a midpoint, from a random search over every exponent and
    // over [-10, 10] (each checked in 192-bit fixed point): those below about 2^-31 ulp are left
    // by the double-double step to the precise one.
    0x1.b58e5533abe25p+137, 0x1.9ec474a25f9cdp-25, -0x1.d4e3930b8921ap+2, 0x1.c28d929da782ep-4,
    0x1.4625b3bb79a57p-5, 0x1.ddcc817dae414p+8, 0x1.a795d556dea6p+1, 0x1.1b1e529af2024p+3,
    0x1.a011a0dde47a4p+2, 0x1.67d2127daedd5p-9, -0x1.fae7b32c928bp+0, 0x1.cb088e95a73c8p+680,
    0x1.e113df1dd6823p+831, 0x1.a8b0fa1600f36p+303, 0x1.7fe829ed49754p-18, 0x1.79e1d1134e228p-3,
    0x1.32411a3580ec8p+3, 0x1.1970466ce87adp+787, 0x1.57c34434a1ccbp+684, 0x1.8fcab43a8bd05p+11,
    0x1.f5b195ac659b8p+346, 0x1.97078df814a05p-7, 0x1.959855e0a4df2p+19, -0x1.b2c3f7d2c8e78p+1,
    0x1.78f9f195841eap+513, 0x1.6dc4e199f806cp+2, 0x1.57f511afd8492p-17, 0x1.14355106efb84p+351,
    0x1.2365c84835e21p-12, -0x1.9f98bd6521p-1, 0x1.19abc8fbad174p+548};

// All of them, as the tests, the benchmark and the sweep read them.
inline const std::vector<double> HARD_COS_ARGUMENTS =
    with_hard_reductions(HARD_COSINE_ONLY_ARGUMENTS);

} // namespace tavrin::testing
