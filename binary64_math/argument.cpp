#include "binary64_math/argument.h"

#include <array>
#include <cmath>

#include "binary64_math/double_double.h"
#include "binary64_math/integral_value.h"
#include "binary64_math/mpfr_reference.h"

namespace tavrin {

namespace {

constexpr DoubleDouble PI{0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};
constexpr DoubleDouble HALF_PI{0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
// RN(pi), RN(pi/2), RN(pi/4) and RN(3pi/4).
constexpr double NEAREST_PI = 0x1.921fb54442d18p+1;
constexpr double NEAREST_HALF_PI = 0x1.921fb54442d18p+0;
constexpr double NEAREST_QUARTER_PI = 0x1.921fb54442d18p-1;
constexpr double NEAREST_THREE_QUARTER_PI = 0x1.2d97c7f3321d2p+1;

// atan(j/64) for j = 0..64.
constexpr int STEPS = 64;
const std::array<DoubleDouble, STEPS + 1>& tabled_arctangents() {
    static const std::array<DoubleDouble, STEPS + 1> table = [] {
        std::array<DoubleDouble, STEPS + 1> t;
        for (int j = 0; j <= STEPS; ++j)
            t[static_cast<std::size_t>(j)] =
                precise_double_double(mpfr_atan, static_cast<double>(j) / STEPS);
        return t;
    }();
    return table;
}

// atan u for |u| <= 2^-7 (plus a little): u (1 - U/3 + U^2/5 - ... - U^7/15), U = u^2
// (truncation below 2^-116 relative); the terms from U^4 on in binary64 (rounding errors below
// 2^-108), the rest in double-double.
DoubleDouble arctangent_of_small(DoubleDouble u) {
    const DoubleDouble square = multiply(u, u);
    const double x = square.hi;
    double tail = -1.0 / 15.0;
    tail = tail * x + 1.0 / 13.0;
    tail = tail * x - 1.0 / 11.0;
    tail = tail * x + 1.0 / 9.0;
    DoubleDouble p = add(multiply(square, tail),
                         DoubleDouble{-0x1.2492492492492p-3, -0x1.2492492492492p-57}); // -1/7
    p = add(multiply(p, square), DoubleDouble{0x1.999999999999ap-3, -0x1.999999999999ap-57});
    p = add(multiply(p, square), DoubleDouble{-0x1.5555555555555p-2, -0x1.5555555555555p-56});
    p = add(multiply(p, square), 1.0);
    return multiply(p, u);
}

// atan u for |u| <= 2^-7 (plus a little), quickly: u + u^3 P(u^2), the cubic part (below
// |u| * 2^-15.5) in binary64 with rounding errors below |u| * 2^-66, truncation below 2^-100.
DoubleDouble quick_arctangent_of_small(DoubleDouble u) {
    const double x = u.hi * u.hi;
    double p = 1.0 / 13.0;
    p = p * x - 1.0 / 11.0;
    p = p * x + 1.0 / 9.0;
    p = p * x - 1.0 / 7.0;
    p = p * x + 1.0 / 5.0;
    p = p * x - 1.0 / 3.0;
    return add(u, u.hi * x * p);
}

// atan t for t in [0, 1] as atan(j/64) + atan u, u = (t - j/64) / (1 + t j/64) (within 2^-100
// relative), the two terms of the same sign or the second below half the first.
struct ArctangentReduction {
    const DoubleDouble& tabled;
    DoubleDouble u;
};

ArctangentReduction reduce(DoubleDouble t) {
    const double j = nearest_integer(t.hi * STEPS);
    const double c = j / STEPS;
    const DoubleDouble numerator = fast_two_sum(t.hi - c, t.lo); // exact by Sterbenz's lemma
    const DoubleDouble denominator = add(multiply(t, c), 1.0);
    return {tabled_arctangents()[static_cast<std::size_t>(j)], divide(numerator, denominator)};
}

// The argument of (x, y) from atan t, t = min(|x|, |y|) / max(|x|, |y|): pi/2 - atan t in the
// steep half (atan t <= pi/4), then pi minus that for a negative x (the angle lies in
// [0, pi/2]), neither cancelling by more than a factor 2; the sign of y.
DoubleDouble placed(DoubleDouble angle, bool steep, double y, double x) {
    if (steep)
        angle = add(HALF_PI, negate(angle));
    if (x < 0.0)
        angle = add(PI, negate(angle));
    return y < 0.0 ? negate(angle) : angle;
}

// t = min(|x|, |y|) / max(|x|, |y|) reduced, for finite nonzero x and y within 2^900 of each
// other in size. Empty otherwise: results near the subnormal range (and quotients that might
// underflow) go to MPFR.
struct ArgumentReduction {
    ArctangentReduction t;
    bool steep;
};

std::optional<ArgumentReduction> reduce(double y, double x) {
    const double a = std::fabs(y);
    const double b = std::fabs(x);
    if (!(a <= 0x1.fffffffffffffp+1023 && b <= 0x1.fffffffffffffp+1023) || a == 0.0 || b == 0.0)
        return std::nullopt;
    int a_exponent = 0;
    int b_exponent = 0;
    std::frexp(a, &a_exponent);
    std::frexp(b, &b_exponent);
    if (a_exponent - b_exponent < -900 || a_exponent - b_exponent > 900)
        return std::nullopt;
    // The smaller over the larger, both scaled by the same power of two (exactly) so that the
    // larger lies in [1/2, 1): the quotient as a double-double, within 15u^2 + 56u^3.
    const bool steep = a > b;
    const int scale = -(steep ? a_exponent : b_exponent);
    const double numerator = std::ldexp(steep ? b : a, scale);
    const double denominator = std::ldexp(steep ? a : b, scale);
    return ArgumentReduction{reduce(divide({numerator, 0.0}, {denominator, 0.0})), steep};
}

} // namespace

std::optional<Approximation> quick_atan2_approximation(double y, double x) {
    const std::optional<ArgumentReduction> r = reduce(y, x);
    if (!r)
        return std::nullopt;
    // Within 2^-64.5 relative.
    return Approximation{
        placed(add(r->t.tabled, quick_arctangent_of_small(r->t.u)), r->steep, y, x), 0x1p-63};
}

std::optional<Approximation> atan2_approximation(double y, double x) {
    const std::optional<ArgumentReduction> r = reduce(y, x);
    if (!r)
        return std::nullopt;
    // Within 2^-96 relative.
    return Approximation{placed(add(r->t.tabled, arctangent_of_small(r->t.u)), r->steep, y, x),
                         0x1p-88};
}

std::optional<double> fast_atan2(double y, double x) {
    const std::optional<Approximation> quick = quick_atan2_approximation(y, x);
    if (!quick)
        return std::nullopt;
    if (const std::optional<double> value = nearest_if_decided(*quick))
        return value;
    return nearest_if_decided(*atan2_approximation(y, x));
}

double nearest_atan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y))
        return x + y;
    if (y == 0.0) {
        const double angle = std::signbit(x) ? NEAREST_PI : 0.0;
        return std::copysign(angle, y);
    }
    if (x == 0.0)
        return std::copysign(NEAREST_HALF_PI, y);
    if (std::isinf(y)) {
        const double angle = std::isinf(x)
                                 ? (x > 0.0 ? NEAREST_QUARTER_PI : NEAREST_THREE_QUARTER_PI)
                                 : NEAREST_HALF_PI;
        return std::copysign(angle, y);
    }
    if (std::isinf(x))
        return std::copysign(x > 0.0 ? 0.0 : NEAREST_PI, y);
    if (const std::optional<double> value = fast_atan2(y, x))
        return *value;
    return mpfr_nearest(mpfr_atan2, y, x);
}

} // namespace tavrin
