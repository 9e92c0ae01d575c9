#include "binary64_math/exponential.h"

#include <array>
#include <cmath>
#include <limits>

#include "binary64_math/integral_value.h"
#include "binary64_math/inverse_factorials.h"
#include "binary64_math/mpfr_reference.h"

namespace tavrin {

namespace {

// z = k * ln2 / 64 + r with |r| <= ln2 / 128 (plus a little: k is the nearest integer to
// z.hi * 64 / ln2 in binary64); e^z = 2^(k div 64) * 2^((k mod 64) / 64) * e^r.
constexpr int STEPS = 64;
constexpr double STEPS_OVER_LN2 = 0x1.71547652b82fep+6; // 64 / ln2, any nearby value works
// ln2 / 64 = L1 + L2 + L3: L1 has 36 significant bits, so that k * L1 is exact for |k| < 2^17;
// the three parts hold ln2 / 64 to about 2^-150 relative.
constexpr double LN2_OVER_STEPS_1 = 0x1.62e42fefap-7;
constexpr double LN2_OVER_STEPS_2 = 0x1.cf79abc9e3b3ap-46;
constexpr double LN2_OVER_STEPS_3 = -0x1.ff0342542fc33p-100;

// 2^(j/64) for j = 0..63, as double-doubles (relative error below 2^-106).
const std::array<DoubleDouble, STEPS>& powers_of_two() {
    static const std::array<DoubleDouble, STEPS> table = [] {
        std::array<DoubleDouble, STEPS> t;
        for (int j = 0; j < STEPS; ++j)
            t[static_cast<std::size_t>(j)] =
                precise_double_double(mpfr_exp2, static_cast<double>(j) / STEPS);
        return t;
    }();
    return table;
}

// e^r - 1 for |r| <= 0.0055: the Taylor polynomial of degree 10 (truncation below 2^-108
// relative), its terms from r^6 on in binary64 (their sum is below 2^-44, so its rounding errors
// stay below 2^-100), the rest by Horner's rule in double-double (11 operations, each below
// 7u^2 = 2^-103.2 relative, amplified by at most 1.01 since no partial sum cancels).
DoubleDouble exp_minus_one(DoubleDouble r) {
    const double x = r.hi;
    double tail = INVERSE_FACTORIAL_10;
    tail = tail * x + INVERSE_FACTORIAL_9;
    tail = tail * x + INVERSE_FACTORIAL_8;
    tail = tail * x + INVERSE_FACTORIAL_7;
    tail = tail * x + INVERSE_FACTORIAL_6;
    DoubleDouble p = add(multiply(DoubleDouble{tail, 0.0}, r), INVERSE_FACTORIAL_5);
    p = add(multiply(p, r), INVERSE_FACTORIAL_4);
    p = add(multiply(p, r), INVERSE_FACTORIAL_3);
    p = add(multiply(p, r), 0.5);
    p = add(multiply(p, r), 1.0);
    return multiply(p, r);
}

// z = k * ln2 / 64 + r = (64 * exponent + j) * ln2 / 64 + r.
struct ExpReduction {
    DoubleDouble r;
    int j = 0;
    int exponent = 0;
};

ExpReduction reduce(DoubleDouble z) {
    const double k_real = nearest_integer(z.hi * STEPS_OVER_LN2);
    const int k = static_cast<int>(k_real);
    // z.hi - k * L1 is exact (k * L1 is, and Sterbenz's lemma covers the difference); the
    // error of r is below 2^-97 absolute (z.lo's rounding into the low part) plus 2^-130.
    const double leading = z.hi - k_real * LN2_OVER_STEPS_1;
    const DoubleDouble second = two_product(k_real, LN2_OVER_STEPS_2);
    const DoubleDouble head = two_sum(leading, -second.hi);
    const DoubleDouble r =
        fast_two_sum(head.hi, head.lo + (z.lo - second.lo - k_real * LN2_OVER_STEPS_3));
    const int j = ((k % STEPS) + STEPS) % STEPS;
    return {r, j, (k - j) / STEPS};
}

// e^r - 1 for |r| <= 0.0055 as r + r^2 Q(r), Q of degree 6 in binary64: truncation below 2^-86,
// rounding errors of r^2 Q(r) (below 2^-15.9) below 2^-67 absolute.
DoubleDouble quick_exp_minus_one(DoubleDouble r) {
    const double x = r.hi;
    double q = INVERSE_FACTORIAL_8;
    q = q * x + INVERSE_FACTORIAL_7;
    q = q * x + INVERSE_FACTORIAL_6;
    q = q * x + INVERSE_FACTORIAL_5.hi;
    q = q * x + INVERSE_FACTORIAL_4.hi;
    q = q * x + INVERSE_FACTORIAL_3.hi;
    q = q * x + 0.5;
    return add(r, x * x * q);
}

} // namespace

ScaledApproximation exp_approximation(DoubleDouble z) {
    const ExpReduction reduction = reduce(z);
    const DoubleDouble& power = powers_of_two()[static_cast<std::size_t>(reduction.j)];
    // 2^(j/64) * (1 + p): two more operations. In all, below 2^-96 relative.
    const DoubleDouble value = add(multiply(power, exp_minus_one(reduction.r)), power);
    return {{value, 0x1p-85}, reduction.exponent};
}

ScaledApproximation quick_exp_approximation(DoubleDouble z) {
    const ExpReduction reduction = reduce(z);
    const DoubleDouble& power = powers_of_two()[static_cast<std::size_t>(reduction.j)];
    // Below 2^-66 relative in all.
    const DoubleDouble value = add(multiply(power, quick_exp_minus_one(reduction.r)), power);
    return {{value, 0x1p-63}, reduction.exponent};
}

std::optional<double> fast_exp(double x) {
    // e^x > 2^1024 overflows to +inf, e^x < 2^-1075 rounds to +0; between these bounds and the
    // next the result is subnormal or near the overflow threshold.
    if (x >= 710.0)
        return std::numeric_limits<double>::infinity();
    if (x <= -746.0)
        return 0.0;
    if (!(x > -708.0 && x < 709.0))
        return std::nullopt;
    if (x == 0.0)
        return 1.0;
    ScaledApproximation e = quick_exp_approximation({x, 0.0});
    std::optional<double> value = nearest_if_decided(e.approximation);
    if (!value) {
        e = exp_approximation({x, 0.0});
        value = nearest_if_decided(e.approximation);
        if (!value)
            return std::nullopt;
    }
    return std::ldexp(*value, e.exponent); // exact: the result is normal
}

double nearest_exp(double x) {
    if (std::isnan(x))
        return x;
    if (const std::optional<double> value = fast_exp(x))
        return *value;
    return mpfr_nearest(mpfr_exp, x);
}

} // namespace tavrin
