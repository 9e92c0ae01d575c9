#pragma once

#include <vector>

#include "tests/binary64_math/hard_arguments/reductions.h"

namespace tavrin::testing {

// Arguments whose sine is hard to round, or whose reduction is, beside those of both lists
// (reductions.h).
inline const std::vector<double> HARD_SINE_ONLY_ARGUMENTS = {
    // Beside 2^-26, where x^3/6 is half an ulp of x (within 2^-49 ulp of a midpoint); the edge
    // of the small-argument rule; the smallest subnormal and normal numbers.
    0x1.7137449123efdp-26, -0x1.7137449123efdp-26, 0x1p-27, 0x1.fffffffffffffp-28, 0x1p-1074,
    -0x1p-1022,
    // The hardest cases of a search with MPFR.
    -0x1.9bc100691d21p+0, 0x1.4bbe323df455ap+4, 0x1.79fad297c957p+6, 0x1.2af980c5b7a62p+5,
    // Within 2^-30.5 to 2^-37 ulp of a midpoint, from a random search over every exponent and
    // over [-10, 10] (each checked in 192-bit fixed point): those below about 2^-31 ulp are left
    // by the double-double step to the precise one.
    0x1.fbeb4aecb0f4bp+949, 0x1.146e2a25272b2p-20, 0x1.f079e3d7efecbp-3, 0x1.49fd027bc940ap-19,
    0x1.7e2445ef695e4p+892, 0x1.bb1ff5b6afbe6p+11, 0x1.48d51157bda2dp+860, 0x1.be743bd5bae49p+7,
    0x1.96a11ca434ecbp+783, 0x1.a710c7b1c5da3p-4, 0x1.6c9a6cafe256p+0, 0x1.6687a9e06b8ebp+14,
    0x1.e6adb6aa74e73p+701, 0x1.d4751a89edecp-3, 0x1.14784caabaaf2p+405, 0x1.498f09e5bbe17p+839,
    0x1.6bcc356e6388dp+401, 0x1.60995ee541074p+196, 0x1.a0d3d4a85026p+360, 0x1.943f3c538611dp-24,
    0x1.9cff247371557p+611, 0x1.c399614212581p+9, -0x1.1da70990f2f6cp+3, 0x1.322562ec4b81ep+3,
    0x1.3a0ef961931ep+2, 0x1.6e0ea99b2b30ap+780, 0x1.14bb49c9b965fp+0, 0x1.5d6cbb2ec65p-22,
    0x1.9f8eaa3f3b37p+1, 0x1.6b5ab538e398p-23,
    // Beside the border from 2^19 on where the quick reduction to steps of pi/128 refuses an
    // argument (a fraction of 2^-30 of a step), just above and just below it: the nearest of a
    // search with MPFR over 400,000 binary64 numbers nearest to multiples of pi/128 in
    // [2^19.6, 2^21.6], first beside quarter turns (where sin x or cos x is about 2^-35), then
    // elsewhere.
    0x1.10875c52f8fffp+21, 0x1.fc2d0ea8a584p+20, 0x1.62254246e99bap+20, 0x1.d20c115f00103p+20,
    0x1.4a5d8ae95b407p+20, 0x1.f13a6b4ca1e0bp+19, 0x1.814f87a02d8ddp+20, 0x1.c99f8ba678593p+20};

// All of them, as the tests, the benchmark and the sweep read them.
inline const std::vector<double> HARD_SIN_ARGUMENTS =
    with_hard_reductions(HARD_SINE_ONLY_ARGUMENTS);

} // namespace tavrin::testing
