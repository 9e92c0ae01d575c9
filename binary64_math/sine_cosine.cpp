#include "binary64_math/sine_cosine.h"

#include <array>
#include <cmath>

#include "binary64_math/integral_value.h"
#include "binary64_math/inverse_factorials.h"
#include "binary64_math/mpfr_reference.h"

namespace tavrin {

namespace {

// pi/2 = P1 + P2 + P3 + P4 + P5 to about 2^-213: P1 to P3 have 33 significant bits, so k * Pi
// is exact for |k| < 2^20; k * P4 and k * P5 are exact as double-doubles.
constexpr double PI_OVER_2_1 = 0x1.921fb544p+0;
constexpr double PI_OVER_2_2 = 0x1.0b4611a6p-34;
constexpr double PI_OVER_2_3 = 0x1.3198a2ep-69;
constexpr double PI_OVER_2_4 = 0x1.b839a252049c1p-104;
constexpr double PI_OVER_2_5 = 0x1.14cf98e804178p-160;
constexpr double TWO_OVER_PI = 0x1.45f306dc9c883p-1;
constexpr double LIMIT = 0x1p19;
constexpr double SMALL = 0x1p-27;

// The reduced argument as a double-double from the exact sum of a few binary64 terms, with an
// absolute error bound: an expansion kept exact by two_sum (Shewchuk's grow-expansion), whose
// largest component is within an ulp of the sum and whose others are added up in binary64.
struct ExactSum {
    std::array<double, 8> components{}; // nonoverlapping, increasing magnitude
    int count = 0;

    void add(double b) {
        for (int i = 0; i < count; ++i) {
            const DoubleDouble s = two_sum(b, components[static_cast<std::size_t>(i)]);
            components[static_cast<std::size_t>(i)] = s.lo;
            b = s.hi;
        }
        components[static_cast<std::size_t>(count++)] = b;
    }

    // Within 8 * 2^-106 relative of the sum (the rest is below an ulp of the top component and
    // is summed with 7 roundings of at most 2^-53 each).
    DoubleDouble rounded() const {
        double rest = 0.0;
        for (int i = 0; i + 1 < count; ++i)
            rest += components[static_cast<std::size_t>(i)];
        return fast_two_sum(components[static_cast<std::size_t>(count - 1)], rest);
    }
};

// sin a and cos a for a = j/64, j = 0..52 (|r| may exceed pi/4 slightly).
constexpr int STEPS = 64;
constexpr int TABLED = 53;
struct TabledAngle {
    DoubleDouble sine;
    DoubleDouble cosine;
};

const std::array<TabledAngle, TABLED>& tabled_angles() {
    static const std::array<TabledAngle, TABLED> table = [] {
        std::array<TabledAngle, TABLED> t;
        for (int j = 0; j < TABLED; ++j) {
            const double a = static_cast<double>(j) / STEPS;
            t[static_cast<std::size_t>(j)] = {precise_double_double(mpfr_sin, a),
                                              precise_double_double(mpfr_cos, a)};
        }
        return t;
    }();
    return table;
}

// sin s and cos s for |s| <= 2^-7 (plus a little), by their Taylor polynomials up to s^11 and
// s^10 (truncation below 2^-113 relative), in powers of S = s^2; the terms from S^3 on in
// binary64 (rounding errors below 2^-103), the rest in double-double.
DoubleDouble sine_of_small(DoubleDouble s, DoubleDouble square) {
    const double x = square.hi;
    double tail = -INVERSE_FACTORIAL_11;
    tail = tail * x + INVERSE_FACTORIAL_9;
    tail = tail * x - INVERSE_FACTORIAL_7;
    DoubleDouble p = add(multiply(square, tail), INVERSE_FACTORIAL_5);
    p = add(multiply(p, square), negate(INVERSE_FACTORIAL_3));
    p = add(multiply(p, square), 1.0);
    return multiply(p, s);
}

DoubleDouble cosine_of_small(DoubleDouble square) {
    const double x = square.hi;
    double tail = -INVERSE_FACTORIAL_10;
    tail = tail * x + INVERSE_FACTORIAL_8;
    tail = tail * x - INVERSE_FACTORIAL_6;
    DoubleDouble p = add(multiply(square, tail), INVERSE_FACTORIAL_4);
    p = add(multiply(p, square), -0.5);
    return add(multiply(p, square), 1.0);
}

// sin x and cos x from sin r and cos r for x = k * pi/2 + r.
SineCosine in_quadrant(double k, const Approximation& sin_r, const Approximation& cos_r) {
    const Approximation minus_sin_r{negate(sin_r.value), sin_r.relative_error};
    const Approximation minus_cos_r{negate(cos_r.value), cos_r.relative_error};
    switch (static_cast<int>(static_cast<long long>(k) & 3)) {
    case 0:
        return {sin_r, cos_r};
    case 1:
        return {cos_r, minus_sin_r};
    case 2:
        return {minus_sin_r, minus_cos_r};
    default:
        return {minus_cos_r, sin_r};
    }
}

// sin s and cos s - 1 for |s| <= 2^-7 (plus a little), quickly: s + s^3 P(s^2) and
// -s^2/2 + s^4 Q(s^2), the cubic and quartic parts in binary64 (below |s| * 2^-16.5 and 2^-32.5,
// their rounding errors below |s| * 2^-67 and 2^-84), truncation below 2^-95 relative.
DoubleDouble quick_sine_of_small(DoubleDouble s, double square) {
    double p = INVERSE_FACTORIAL_9;
    p = p * square - INVERSE_FACTORIAL_7;
    p = p * square + INVERSE_FACTORIAL_5.hi;
    p = p * square - INVERSE_FACTORIAL_3.hi;
    return add(s, s.hi * square * p);
}

DoubleDouble quick_cosine_minus_one(DoubleDouble s, double square) {
    double q = -INVERSE_FACTORIAL_10;
    q = q * square + INVERSE_FACTORIAL_8;
    q = q * square - INVERSE_FACTORIAL_6;
    q = q * square + INVERSE_FACTORIAL_4.hi;
    const DoubleDouble exact_square = two_product(s.hi, s.hi);
    const DoubleDouble minus_half_square{-exact_square.hi / 2.0,
                                         -(exact_square.lo + 2.0 * s.hi * s.lo) / 2.0};
    return add(minus_half_square, square * square * q);
}

} // namespace

SineCosine quick_sin_cos_approximation(double x) {
    // x = k * pi/2 + r: x - k * P1 exact (Sterbenz), k * P2 and k * P3 exact, their sum exact
    // by two_sum; the low part rounded twice and k * P4 rounded once, each within 2^-53 of the
    // sum so far, and the 2^-141 of pi/2 beyond P4 left out.
    const double k = nearest_integer(x * TWO_OVER_PI);
    DoubleDouble r{x, 0.0};
    double reduction_error = 0.0; // absolute
    if (k != 0.0) {
        const DoubleDouble head = two_sum(x - k * PI_OVER_2_1, -k * PI_OVER_2_2);
        const double third = k * PI_OVER_2_3;
        const double fourth = k * PI_OVER_2_4;
        r = two_sum(head.hi, (head.lo - third) - fourth);
        reduction_error =
            0x1p-51 * (std::fabs(head.lo) + std::fabs(third) + std::fabs(fourth)) + 0x1p-140;
    }
    const bool negative = r.hi < 0.0;
    if (negative)
        r = negate(r);
    r = fast_two_sum(r.hi, r.lo);

    const double j = nearest_integer(r.hi * STEPS);
    const DoubleDouble s = fast_two_sum(r.hi - j / STEPS, r.lo); // exact by Sterbenz's lemma
    const double square = s.hi * s.hi;
    const DoubleDouble sine_s = quick_sine_of_small(s, square);
    const DoubleDouble cosine_minus_one = quick_cosine_minus_one(s, square);
    DoubleDouble sine;
    DoubleDouble cosine;
    if (j == 0.0) {
        sine = sine_s;
        cosine = add(cosine_minus_one, 1.0);
    } else {
        // sin(a + s) = sin a + sin a (cos s - 1) + cos a sin s, and cos(a + s) = cos a +
        // cos a (cos s - 1) - sin a sin s: the products below 2^-15 and 2^-6.9 relative to the
        // sum; the first in binary64, the second exact in its leading part. Parts at most 3
        // times the result.
        const TabledAngle& a = tabled_angles()[static_cast<std::size_t>(j)];
        const DoubleDouble cos_a_sin_s = two_product(a.cosine.hi, sine_s.hi);
        sine =
            add(add(a.sine, cos_a_sin_s), a.sine.hi * cosine_minus_one.hi +
                                              (a.cosine.hi * sine_s.lo + a.cosine.lo * sine_s.hi));
        const DoubleDouble sin_a_sin_s = two_product(a.sine.hi, sine_s.hi);
        cosine = add(add(a.cosine, negate(sin_a_sin_s)),
                     a.cosine.hi * cosine_minus_one.hi -
                         (a.sine.hi * sine_s.lo + a.sine.lo * sine_s.hi));
    }
    if (negative)
        sine = negate(sine);
    // 2^-65 relative from the polynomials and products, and the reduction's error relative to |r|.
    const double error = 0x1p-63 + 2.0 * reduction_error / r.hi;
    return in_quadrant(k, {sine, error}, {cosine, error});
}

SineCosine sin_cos_approximation(double x) {
    // x = k * pi/2 + r.
    const double k = nearest_integer(x * TWO_OVER_PI);
    DoubleDouble r{x, 0.0};
    double reduction_error = 0.0; // absolute
    if (k != 0.0) {
        ExactSum sum;
        sum.add(x - k * PI_OVER_2_1); // exact by Sterbenz's lemma
        sum.add(-k * PI_OVER_2_2);
        sum.add(-k * PI_OVER_2_3);
        const DoubleDouble fourth = two_product(k, PI_OVER_2_4);
        const DoubleDouble fifth = two_product(k, PI_OVER_2_5);
        sum.add(-fourth.hi);
        sum.add(-fourth.lo);
        sum.add(-fifth.hi);
        sum.add(-fifth.lo);
        r = sum.rounded();
        reduction_error = 0x1p-192; // |k| < 2^20 times the 2^-212 left out of pi/2
    }
    const bool negative = r.hi < 0.0;
    if (negative)
        r = negate(r);

    // r = j/64 + s, |s| <= 1/128: r.hi - j/64 is exact by Sterbenz's lemma (or j = 0).
    const double j = nearest_integer(r.hi * STEPS);
    const DoubleDouble s = fast_two_sum(r.hi - j / STEPS, r.lo);
    const DoubleDouble square = multiply(s, s);
    const DoubleDouble sine_s = sine_of_small(s, square);
    const DoubleDouble cosine_s = cosine_of_small(square);
    const TabledAngle& a = tabled_angles()[static_cast<std::size_t>(j)];
    // sin(a + s) = sin a cos s + cos a sin s; cos(a + s) = cos a cos s - sin a sin s. The first
    // cancels by at most a factor 3 (a >= 1/64 >= 2|s| when j > 0), the second not at all.
    DoubleDouble sine = add(multiply(a.sine, cosine_s), multiply(a.cosine, sine_s));
    const DoubleDouble cosine = add(multiply(a.cosine, cosine_s), negate(multiply(a.sine, sine_s)));
    if (negative)
        sine = negate(sine);

    // About 2^-97 relative from the polynomials, the table and the 20 operations, 2^-103 from
    // rounding the reduced argument, and its absolute error relative to |r|, in sin r and cos r
    // alike (cos r >= 0.7).
    const double error = 0x1p-85 + 2.0 * reduction_error / r.hi;
    return in_quadrant(k, {sine, error}, {cosine, error});
}

std::optional<double> fast_sin(double x) {
    const double magnitude = std::fabs(x);
    if (!(magnitude < LIMIT))
        return std::nullopt;
    // sin x = x - x^3/6 + ..., within a quarter of the gap below |x|: rounds to x (and keeps the
    // sign of a zero).
    if (magnitude < SMALL)
        return x;
    if (const std::optional<double> value = nearest_if_decided(quick_sin_cos_approximation(x).sine))
        return value;
    return nearest_if_decided(sin_cos_approximation(x).sine);
}

std::optional<double> fast_cos(double x) {
    const double magnitude = std::fabs(x);
    if (!(magnitude < LIMIT))
        return std::nullopt;
    // cos x = 1 - x^2/2 + ..., above 1 - 2^-55: rounds to 1.
    if (magnitude < SMALL)
        return 1.0;
    if (const std::optional<double> value =
            nearest_if_decided(quick_sin_cos_approximation(x).cosine))
        return value;
    return nearest_if_decided(sin_cos_approximation(x).cosine);
}

SineAndCosine nearest_sin_cos(double x) {
    const double magnitude = std::fabs(x);
    if (!(magnitude < LIMIT))
        return {mpfr_nearest(mpfr_sin, x), mpfr_nearest(mpfr_cos, x)};
    if (magnitude < SMALL)
        return {x, 1.0};
    const SineCosine quick = quick_sin_cos_approximation(x);
    std::optional<double> sine = nearest_if_decided(quick.sine);
    std::optional<double> cosine = nearest_if_decided(quick.cosine);
    if (!sine || !cosine) {
        const SineCosine accurate = sin_cos_approximation(x);
        if (!sine)
            sine = nearest_if_decided(accurate.sine);
        if (!cosine)
            cosine = nearest_if_decided(accurate.cosine);
    }
    return {sine ? *sine : mpfr_nearest(mpfr_sin, x), cosine ? *cosine : mpfr_nearest(mpfr_cos, x)};
}

double nearest_sin(double x) {
    if (const std::optional<double> value = fast_sin(x))
        return *value;
    return mpfr_nearest(mpfr_sin, x);
}

double nearest_cos(double x) {
    if (const std::optional<double> value = fast_cos(x))
        return *value;
    return mpfr_nearest(mpfr_cos, x);
}

} // namespace tavrin
