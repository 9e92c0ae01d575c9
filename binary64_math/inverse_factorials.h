#pragma once

#include <array>

#include "binary64_math/double_double.h"
#include "binary64_math/fixed_point.h"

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

// 1/n! for n = 0..16 as fixed-point fractions rounded down (within one unit, 2^-192; 1/0! and 1/1!
// held as 0, being no fractions): the coefficients of the exponential's third step.
inline constexpr std::array<Fixed, 17> FIXED_INVERSE_FACTORIALS = {{
    Fixed{}, Fixed{},
    fraction(0x0000000000000000ULL, 0x0000000000000000ULL, 0x8000000000000000ULL), // 1/2!
    fraction(0xaaaaaaaaaaaaaaaaULL, 0xaaaaaaaaaaaaaaaaULL, 0x2aaaaaaaaaaaaaaaULL), // 1/3!
    fraction(0xaaaaaaaaaaaaaaaaULL, 0xaaaaaaaaaaaaaaaaULL, 0x0aaaaaaaaaaaaaaaULL), // 1/4!
    fraction(0x2222222222222222ULL, 0x2222222222222222ULL, 0x0222222222222222ULL), // 1/5!
    fraction(0x5b05b05b05b05b05ULL, 0x05b05b05b05b05b0ULL, 0x005b05b05b05b05bULL), // 1/6!
    fraction(0x0d00d00d00d00d00ULL, 0x00d00d00d00d00d0ULL, 0x000d00d00d00d00dULL), // 1/7!
    fraction(0x01a01a01a01a01a0ULL, 0xa01a01a01a01a01aULL, 0x0001a01a01a01a01ULL), // 1/8!
    fraction(0xe3bc74aad8e671f5ULL, 0x671f5583911ca002ULL, 0x00002e3bc74aad8eULL), // 1/9!
    fraction(0xe392d8777c170b65ULL, 0xd71cbbc05b4fa999ULL, 0x0000049f93edde27ULL), // 1/10!
    fraction(0x71c7880adcbc46daULL, 0x138e3f9d1f92e0dfULL, 0x0000006b99159fd5ULL), // 1/11!
    fraction(0xf425f600e7ba5b3cULL, 0x6c4bdaa26d4c3d67ULL, 0x00000008f76c77fcULL), // 1/12!
    fraction(0xd7b4269d9babdfa2ULL, 0x43684be51c198e91ULL, 0x00000000b092309dULL), // 1/13!
    fraction(0xfd1f2754668c46d4ULL, 0x603e4e905d6f8a2eULL, 0x000000000c9cba54ULL), // 1/14!
    fraction(0x774657f48f5eaf63ULL, 0x399dc0f88ec32b58ULL, 0x0000000000d73f9fULL), // 1/15!
    fraction(0x8774657f48f5eaf6ULL, 0xf399dc0f88ec32b5ULL, 0x00000000000d73f9ULL), // 1/16!
}};

} // namespace tavrin
