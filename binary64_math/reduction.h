#pragma once

#include <optional>

#include "binary64_math/double_double.h"
#include "binary64_math/wide_integer.h"

namespace tavrin {

// A nonzero real number as a sign, a 192-bit significand whose top bit is set, and an exponent:
// (-1)^negative * significand * 2^(exponent - 191), so that its magnitude lies in
// [2^exponent, 2^(exponent + 1)).
struct WideReal {
    bool negative = false;
    WideInteger<3> significand{};
    int exponent = 0;
};

// x = (4n + quadrant) * pi/2 + remainder for an integer n, |remainder| <= pi/4, the remainder
// within 2^-185 of its magnitude (0 when |x| < 3/4, where x is its own remainder).
struct WideReduction {
    int quadrant = 0; // 0 to 3
    WideReal remainder;
};

// The reduction of every finite nonzero x by the exact product of x with enough bits of 2/pi
// (Payne and Hanek's method): empty only for a remainder below 2^-80 of a quarter turn, which no
// binary64 argument has (the nearest any comes to a multiple of pi/2 is about 2^-61 of one) and
// where the bound would no longer hold.
std::optional<WideReduction> reduce_exactly(double x);

// The remainder as a double-double: within 2^-104 of its magnitude (plus the reduction's error).
DoubleDouble double_double_of(const WideReal& value);

// x = (k + fraction) * pi/128 for an integer k, |fraction| <= 1/2 (plus 2^-127): k mod 256 and the
// fraction, from the product of x's significand with the 192 bits of 2/pi around its exponent (the
// bits before them give whole turns, those after them less than 2^-131 of a step). Much quicker
// than reduce_exactly, for the first step of sin x and cos x.
struct StepReduction {
    int step = 0;          // k mod 256
    DoubleDouble fraction; // within STEP_FRACTION_ERROR of its magnitude, |lo| <= ulp(hi) / 2
};
inline constexpr double STEP_FRACTION_ERROR = 0x1p-97;

// For finite |x| >= 2^19; empty for any other x and where |fraction| < 2^-30 (about one argument
// in 2^29, beside a multiple of pi/128), where the bound would no longer hold.
std::optional<StepReduction> reduce_to_steps(double x);

} // namespace tavrin
