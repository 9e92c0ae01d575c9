#pragma once

namespace tavrin {

// Floor division and remainder of two binary64 values, b != 0 (callers report a zero divisor).
// m is the exact remainder of the truncated division (std::fmod), q = (a - m) / b; a nonzero m
// whose sign differs from b's has b added and q lowered by one, a zero m takes b's sign. The
// quotient is floor(q), plus one when q - floor(q) > 0.5; a zero q gives a zero with the sign of
// a / b.
struct FlooredDivision {
    double quotient;
    double remainder;
};

FlooredDivision floored_division(double a, double b);

} // namespace tavrin
