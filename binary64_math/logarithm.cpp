#include "binary64_math/logarithm.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "binary64_math/mpfr_reference.h"

namespace tavrin {

namespace {

// x = 2^e * m with m in [sqrt(1/2), sqrt(2)) roughly, and m = (1 + t) / c with c a tabled
// binary64 near 1/m: ln x = e * ln2 - ln c + ln(1 + t), |t| <= 2^-7.
constexpr int INTERVALS = 128;   // of the significand in [1, 2), chosen by its top 7 fraction bits
constexpr int FIRST_HALVED = 53; // from 1 + 53/128 > sqrt(2) on, m is halved

// ln2 = LN2_1 + LN2_2 + LN2_3 to about 2^-155; LN2_1 has 42 bits, so e * LN2_1 is exact.
constexpr double LN2_1 = 0x1.62e42fefa38p-1;
constexpr double LN2_2 = 0x1.ef35793c7673p-45;
constexpr double LN2_3 = 0x1.f97b57a079a19p-103;
constexpr DoubleDouble INVERSE_LN2{0x1.71547652b82fep+0, 0x1.777d0ffda0d24p-56};

struct Reduction {
    double c;               // near 1/m; exactly 1 for the two intervals around m = 1
    DoubleDouble minus_log; // -ln c, relative error below 2^-106
};

const std::array<Reduction, INTERVALS>& reductions() {
    static const std::array<Reduction, INTERVALS> table = [] {
        std::array<Reduction, INTERVALS> t;
        for (int i = 0; i < INTERVALS; ++i) {
            double centre = 1.0 + (i + 0.5) / INTERVALS;
            if (i >= FIRST_HALVED)
                centre /= 2.0;
            const double c = (i == 0 || i == INTERVALS - 1) ? 1.0 : 1.0 / centre;
            t[static_cast<std::size_t>(i)] = {c, negate(precise_double_double(mpfr_log, c))};
        }
        return t;
    }();
    return table;
}

// ln(1 + t) for |t| <= 2^-7: the Taylor polynomial of degree 14 (truncation below 2^-101
// relative), its terms from t^7 on in binary64 (their sum is below 2^-51.8 relative, so its
// rounding errors stay below 2^-103), the rest by Horner's rule in double-double (13
// operations, each below 7u^2, amplified by at most 1.02 since no partial sum cancels).
DoubleDouble log_one_plus(DoubleDouble t) {
    const double x = t.hi;
    double tail = -1.0 / 14.0;
    tail = tail * x + 1.0 / 13.0;
    tail = tail * x - 1.0 / 12.0;
    tail = tail * x + 1.0 / 11.0;
    tail = tail * x - 1.0 / 10.0;
    tail = tail * x + 1.0 / 9.0;
    tail = tail * x - 1.0 / 8.0;
    tail = tail * x + 1.0 / 7.0;
    DoubleDouble p = add(multiply(DoubleDouble{tail, 0.0}, t),
                         DoubleDouble{-0x1.5555555555555p-3, -0x1.5555555555555p-57});   // -1/6
    p = add(multiply(p, t), DoubleDouble{0x1.999999999999ap-3, -0x1.999999999999ap-57}); // 1/5
    p = add(multiply(p, t), -0.25);
    p = add(multiply(p, t), DoubleDouble{0x1.5555555555555p-2, 0x1.5555555555555p-56}); // 1/3
    p = add(multiply(p, t), -0.5);
    p = add(multiply(p, t), 1.0);
    return multiply(p, t);
}

std::uint64_t bits_of(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

// ln x = e * ln2 - ln c + ln(1 + t).
struct LogReduction {
    DoubleDouble scaled_ln2; // e * ln2, within 2^-150 absolute
    DoubleDouble minus_log;  // -ln c
    DoubleDouble t;          // exact
};

LogReduction reduce(double x) {
    int e = 0;
    if (x < 0x1p-1022) { // subnormal: scale into the normal range, exactly
        x *= 0x1p54;
        e = -54;
    }
    const std::uint64_t bits = bits_of(x);
    e += static_cast<int>(bits >> 52) - 1023;
    const int i = static_cast<int>((bits >> 45) & (INTERVALS - 1));
    double m = std::bit_cast<double>((bits & 0x000fffffffffffffULL) | 0x3ff0000000000000ULL);
    if (i >= FIRST_HALVED) {
        m /= 2.0;
        ++e;
    }
    const Reduction& reduction = reductions()[static_cast<std::size_t>(i)];
    // t = m * c - 1 exactly: the product is exact as a double-double, and its high part lies
    // within [1/2, 2], so subtracting 1 is exact.
    const DoubleDouble product = two_product(m, reduction.c);
    const DoubleDouble t = fast_two_sum(product.hi - 1.0, product.lo);

    // e * ln2: e * LN2_1 exact, e * LN2_2 exact as a double-double, e * LN2_3 within 2^-150.
    const double exponent = static_cast<double>(e);
    DoubleDouble scaled_ln2 = two_product(exponent, LN2_2);
    scaled_ln2 = add(DoubleDouble{exponent * LN2_1, 0.0},
                     DoubleDouble{scaled_ln2.hi, scaled_ln2.lo + exponent * LN2_3});
    return {scaled_ln2, reduction.minus_log, t};
}

// ln(1 + t) for |t| <= 2^-7 as t - t^2/2 + t^3 P(t), P of degree 7 in binary64: truncation
// below |t| * 2^-73, rounding errors of the cubic part (below |t| * 2^-15.5) below |t| * 2^-66,
// t^2/2 within 2^-104 relative.
DoubleDouble quick_log_one_plus(DoubleDouble t) {
    const double x = t.hi;
    double p = -1.0 / 10.0;
    p = p * x + 1.0 / 9.0;
    p = p * x - 1.0 / 8.0;
    p = p * x + 1.0 / 7.0;
    p = p * x - 1.0 / 6.0;
    p = p * x + 1.0 / 5.0;
    p = p * x - 1.0 / 4.0;
    p = p * x + 1.0 / 3.0;
    const DoubleDouble square = two_product(x, x);
    const DoubleDouble half_square{square.hi / 2.0, (square.lo + 2.0 * x * t.lo) / 2.0};
    return add(add(t, negate(half_square)), square.hi * x * p);
}

} // namespace

Approximation quick_log_approximation(double x) {
    const LogReduction r = reduce(x);
    const DoubleDouble value = add(add(r.scaled_ln2, r.minus_log), quick_log_one_plus(r.t));
    // |t| * 2^-65.9 absolute from the polynomial, and 2^-100 relative from the double-double
    // operations on parts of at most twice |ln x| (see below).
    return {value, 0x1p-65 * std::fabs(r.t.hi) / std::fabs(value.hi) + 0x1p-97};
}

Approximation log_approximation(double x) {
    const LogReduction r = reduce(x);
    // The three parts cancel by at most a factor 2 (e = +-1 against -ln c or ln(1 + t) near
    // -+ln(sqrt(2)); for e = 0, c != 1 keeps |ln x| above 2^-8 while |ln(1 + t)| <= 2^-8.5 and
    // |ln c| <= 2^-0.5), so the sum stays within 2^-92 relative of ln x.
    return {add(add(r.scaled_ln2, r.minus_log), log_one_plus(r.t)), 0x1p-85};
}

std::optional<double> fast_log(double x) {
    if (!(x > 0.0 && x <= 0x1.fffffffffffffp+1023) || x == 1.0)
        return std::nullopt;
    if (const std::optional<double> value = nearest_if_decided(quick_log_approximation(x)))
        return value;
    return nearest_if_decided(log_approximation(x));
}

std::optional<double> fast_log2(double x) {
    if (!(x > 0.0 && x <= 0x1.fffffffffffffp+1023) || x == 1.0)
        return std::nullopt;
    // log2 x = ln x / ln 2: one more product, below 7u^2 + 2^-106.
    const Approximation quick = quick_log_approximation(x);
    if (const std::optional<double> value =
            nearest_if_decided({multiply(quick.value, INVERSE_LN2), 0x1p-62}))
        return value;
    const Approximation ln = log_approximation(x);
    return nearest_if_decided({multiply(ln.value, INVERSE_LN2), 0x1p-84});
}

double nearest_log(double x) {
    if (x == 1.0)
        return 0.0;
    if (const std::optional<double> value = fast_log(x))
        return *value;
    return mpfr_nearest(mpfr_log, x);
}

double nearest_log2(double x) {
    // Powers of two, the only arguments with a rational logarithm, give exact integers.
    if (x > 0.0 && x <= 0x1.fffffffffffffp+1023) {
        int exponent = 0;
        if (std::frexp(x, &exponent) == 0.5)
            return static_cast<double>(exponent - 1);
    }
    if (const std::optional<double> value = fast_log2(x))
        return *value;
    return mpfr_nearest(mpfr_log2, x);
}

} // namespace tavrin
