#pragma once

#include "binary64_math/double_double.h"

// The constants of the correctly rounded power's steps, as literals (the tests check each
// against MPFR).
namespace tavrin::power_constants {

// ln2 = LN2_HI + LN2_MID + LN2_LO to about 2^-157 (2^-210 with the 2^-158 left out); LN2_HI
// has 42 significant bits, so that e * LN2_HI is exact for |e| < 2^11.
constexpr double LN2_HI = 0x1.62e42fefa38p-1;
constexpr double LN2_MID = 0x1.ef35793c7673p-45;
constexpr double LN2_LO = 0x1.f97b57a079a19p-103;

// ln2 / 128 = HI + MID + LO + TAIL to about 2^-182; HI and MID have 35 significant bits, so that
// k times either is exact for |k| < 2^18. HI + MID + LO alone: within 2^-129 relative.
constexpr double LN2_OVER_STEPS_HI = 0x1.62e42fefcp-8;
constexpr double LN2_OVER_STEPS_MID = -0x1.c610ca86cp-44;
constexpr double LN2_OVER_STEPS_LO = -0x1.c4c67fc0d0951p-83;
constexpr double LN2_OVER_STEPS_TAIL = 0x1.03cd0c99ca62ep-137;
constexpr double STEPS_OVER_LN2 = 0x1.71547652b82fep+7; // 128 / ln2, any nearby value works

// (-1)^k / (k + 3) for k = 0..12, the coefficients of (ln(1 + t) - t + t^2/2) / t^3: the first
// seven as double-doubles (within 2^-107 relative), the rest in binary64.
constexpr DoubleDouble LOG_COEFFICIENTS[7] = {
    {0x1.5555555555555p-2, 0x1.5555555555555p-56},  {-0x1p-2, 0.0},
    {0x1.999999999999ap-3, -0x1.999999999999ap-57}, {-0x1.5555555555555p-3, -0x1.5555555555555p-57},
    {0x1.2492492492492p-3, 0x1.2492492492492p-57},  {-0x1p-3, 0.0},
    {0x1.c71c71c71c71cp-4, 0x1.c71c71c71c71cp-58}};
constexpr double LOG_TAIL_COEFFICIENTS[6] = {-1.0 / 10, 1.0 / 11,  -1.0 / 12,
                                             1.0 / 13,  -1.0 / 14, 1.0 / 15};

// 1/(k + 2)! for k = 0..9, the coefficients of (e^r - 1 - r) / r^2: the first five as
// double-doubles (within 2^-107 relative), the rest in binary64.
constexpr DoubleDouble EXP_COEFFICIENTS[5] = {{0x1p-1, 0.0},
                                              {0x1.5555555555555p-3, 0x1.5555555555555p-57},
                                              {0x1.5555555555555p-5, 0x1.5555555555555p-59},
                                              {0x1.1111111111111p-7, 0x1.1111111111111p-63},
                                              {0x1.6c16c16c16c17p-10, -0x1.f49f49f49f49fp-65}};
constexpr double EXP_TAIL_COEFFICIENTS[5] = {1.0 / 5040, 1.0 / 40320, 1.0 / 362880, 1.0 / 3628800,
                                             1.0 / 39916800};

} // namespace tavrin::power_constants
