#pragma once

#include "binary64_math/double_double.h"

namespace tavrin {

// 1/n!, the Taylor coefficients of e^x, sin x and cos x: 1/3! to 1/5! as double-doubles (within
// 2^-106 relative), 1/6! to 1/11! as the nearest binary64.
inline constexpr DoubleDouble INVERSE_FACTORIAL_3{0x1.5555555555555p-3, 0x1.5555555555555p-57};
inline constexpr DoubleDouble INVERSE_FACTORIAL_4{0x1.5555555555555p-5, 0x1.5555555555555p-59};
inline constexpr DoubleDouble INVERSE_FACTORIAL_5{0x1.1111111111111p-7, 0x1.1111111111111p-63};
inline constexpr double INVERSE_FACTORIAL_6 = 0x1.6c16c16c16c17p-10;
inline constexpr double INVERSE_FACTORIAL_7 = 0x1.a01a01a01a01ap-13;
inline constexpr double INVERSE_FACTORIAL_8 = 0x1.a01a01a01a01ap-16;
inline constexpr double INVERSE_FACTORIAL_9 = 0x1.71de3a556c734p-19;
inline constexpr double INVERSE_FACTORIAL_10 = 0x1.27e4fb7789f5cp-22;
inline constexpr double INVERSE_FACTORIAL_11 = 0x1.ae64567f544e4p-26;

} // namespace tavrin
