#pragma once

#include <cfloat>
#include <cmath>

// Every binary64 operation rounds to binary64 at once: SSE2 arithmetic (the x86_64 default), not
// x87 with its wider registers, which would round twice and change digits.
static_assert(FLT_EVAL_METHOD == 0, "binary64 arithmetic must not use excess precision");

namespace tavrin {

// Whether the target has a fused multiply-add in hardware, known when compiling: then std::fma is
// one instruction, and the compiler may also contract a * b + c into one.
#if defined(FP_FAST_FMA) || defined(__FMA__) || defined(__FP_FAST_FMA)
#define TAVRIN_HARDWARE_FMA 1
#else
#define TAVRIN_HARDWARE_FMA 0
#endif

// A value held as the unevaluated sum hi + lo of two binary64 numbers, |lo| <= ulp(hi) / 2: about
// 106 significant bits. Every operation below uses only IEEE additions, subtractions,
// multiplications and fused multiply-adds in round-to-nearest, each rounded once, so it gives the
// same bits on every platform. The error-free transformations stay exact whatever the compiler
// contracts: the sums hold no product to fuse, and the product takes its error from a fused
// multiply-add wherever the compiler could fuse anything. The error bounds of the other
// operations hold with or without contraction (a fused step rounds once where two steps round
// twice). An argument written as a bare product x * y, though, may be fused by a contracting
// compiler into the sums that receive it, which then are no longer exact: give them exact
// products, or the parts of two_product. None of them may
// overflow, and their error bounds hold while no intermediate result is subnormal. u = 2^-53
// below.
struct DoubleDouble {
    double hi = 0.0;
    double lo = 0.0;
};

// a + b exactly, as s + e with s = RN(a + b) (Knuth).
inline DoubleDouble two_sum(double a, double b) {
    const double s = a + b;
    const double b_virtual = s - a;
    const double a_virtual = s - b_virtual;
    return {s, (a - a_virtual) + (b - b_virtual)};
}

// a + b exactly, as s + e with s = RN(a + b), when |a| >= |b| or a = 0 (Dekker).
inline DoubleDouble fast_two_sum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a * b exactly, as p + e with p = RN(a * b), for |a|, |b| < 2^995 and a product that does not
// underflow. With a hardware fused multiply-add, e = RN(a * b - p) is exact (the error of a
// rounded product is a binary64 number). Without one there is nothing to contract into, and
// Dekker's product with Veltkamp's splitting is exact: a = a_hi + a_lo with 26 and 27 significant
// bits, so that every partial product below is exact and so is their sum with p.
inline DoubleDouble two_product(double a, double b) {
    const double p = a * b;
#if TAVRIN_HARDWARE_FMA
    return {p, std::fma(a, b, -p)};
#else
    constexpr double splitter = 134217729.0; // 2^27 + 1
    const double a_scaled = splitter * a;
    const double a_hi = a_scaled - (a_scaled - a);
    const double a_lo = a - a_hi;
    const double b_scaled = splitter * b;
    const double b_hi = b_scaled - (b_scaled - b);
    const double b_lo = b - b_hi;
    return {p, ((a_hi * b_hi - p) + a_hi * b_lo + a_lo * b_hi) + a_lo * b_lo};
#endif
}

// x + y, relative error below 3u^2 + 13u^3.
inline DoubleDouble add(DoubleDouble x, DoubleDouble y) {
    const DoubleDouble s = two_sum(x.hi, y.hi);
    const DoubleDouble t = two_sum(x.lo, y.lo);
    const DoubleDouble v = fast_two_sum(s.hi, s.lo + t.hi);
    return fast_two_sum(v.hi, t.lo + v.lo);
}

// x + y, relative error below 2u^2.
inline DoubleDouble add(DoubleDouble x, double y) {
    const DoubleDouble s = two_sum(x.hi, y);
    return fast_two_sum(s.hi, x.lo + s.lo);
}

// x * y, relative error below 7u^2.
inline DoubleDouble multiply(DoubleDouble x, DoubleDouble y) {
    const DoubleDouble p = two_product(x.hi, y.hi);
    return fast_two_sum(p.hi, p.lo + (x.hi * y.lo + x.lo * y.hi));
}

// x * y, relative error below 3u^2.
inline DoubleDouble multiply(DoubleDouble x, double y) {
    const DoubleDouble p = two_product(x.hi, y);
    return fast_two_sum(p.hi, p.lo + x.lo * y);
}

// x / y, relative error below 15u^2 + 56u^3.
inline DoubleDouble divide(DoubleDouble x, DoubleDouble y) {
    const double q = x.hi / y.hi;
    const DoubleDouble r = add(x, multiply(y, -q));
    return fast_two_sum(q, r.hi / y.hi);
}

inline DoubleDouble negate(DoubleDouble x) {
    return {-x.hi, -x.lo};
}

} // namespace tavrin
