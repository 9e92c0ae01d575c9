#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "binary64_math/double_double.h"

namespace tavrin {

// A value held as the unevaluated sum hi + mid + lo of three binary64 numbers, hi = RN(hi + mid)
// and |lo| at most a few ulp(mid): about 150 significant bits, for the last step before MPFR.
// Built from the error-free two_sum and two_product of double_double.h, so with the same limits:
// no overflow, and error bounds that hold while no intermediate result is subnormal. u = 2^-53.
struct TripleDouble {
    double hi = 0.0;
    double mid = 0.0;
    double lo = 0.0;
};

// a + b + c (|c| far below |a| + |b|) as a TripleDouble: the sum of a and b exactly, c added to
// its error exactly, the leading pair renormalised exactly: nothing is lost.
inline TripleDouble renormalised(double a, double b, double c) {
    const DoubleDouble s = two_sum(a, b);
    const DoubleDouble t = two_sum(s.lo, c);
    const DoubleDouble h = fast_two_sum(s.hi, t.hi);
    return {h.hi, h.lo, t.lo};
}

// The sum of N terms (N <= 32, no overflow, no intermediate result subnormal) within
// N^2 u^3 * S, S = sum |terms[i]|. Three passes of error-free sums, each pass summing the error
// terms of the one before, exactly: terms = p + sum q, sum |q| <= (N - 1) u (1 + u)^N S; after
// three passes the last error terms, below (N - 1)^3 u^3 S, are summed in binary64 together with
// the third pass's sum (below (N - 1)^2 u^2 S), which rounds within (N - 1)^2 u^3 S.
template <std::size_t N> TripleDouble sum_to_triple(std::array<double, N> terms) {
    static_assert(N >= 3 && N <= 32);
    double parts[3];
    for (std::size_t pass = 0; pass < 3; ++pass) {
        double p = terms[0];
        for (std::size_t i = 1; i < N - pass; ++i) {
            const DoubleDouble s = two_sum(p, terms[i]);
            p = s.hi;
            terms[i - 1] = s.lo;
        }
        parts[pass] = p;
    }
    double rest = 0.0;
    for (std::size_t i = 0; i + 3 < N; ++i)
        rest += terms[i];
    return {parts[0], parts[1], parts[2] + rest};
}

// The same three parts, apart: hi + mid + lo within 9 u^3 (|x.hi| + |x.mid| + |x.lo|) of x.
inline TripleDouble renormalised(const TripleDouble& x) {
    return sum_to_triple<3>({x.hi, x.mid, x.lo});
}

// x + y, relative error below 2^-147 when no cancellation of more than a factor 2 occurs (the
// leading parts added exactly, the rest rounded at about u^3 of the sum).
inline TripleDouble add(const TripleDouble& x, const TripleDouble& y) {
    const DoubleDouble s0 = two_sum(x.hi, y.hi);
    const DoubleDouble s1 = two_sum(x.mid, y.mid);
    const DoubleDouble t1 = two_sum(s0.lo, s1.hi);
    return renormalised(s0.hi, t1.hi, (t1.lo + s1.lo) + (x.lo + y.lo));
}

inline TripleDouble negate(const TripleDouble& x) {
    return {-x.hi, -x.mid, -x.lo};
}

// x * y, relative error below 2^-147: the products of the parts down to u^2 exactly, those
// below rounded (each below 4u^2 |xy|, rounded at u), the neglected lo * mid terms below 2u^3.
inline TripleDouble multiply(const TripleDouble& x, const TripleDouble& y) {
    const DoubleDouble p0 = two_product(x.hi, y.hi);
    const DoubleDouble p1 = two_product(x.hi, y.mid);
    const DoubleDouble p2 = two_product(x.mid, y.hi);
    const double rest = ((x.hi * y.lo + x.lo * y.hi) + x.mid * y.mid) + (p1.lo + p2.lo);
    const DoubleDouble t1 = two_sum(p1.hi, p2.hi);
    const DoubleDouble t2 = two_sum(p0.lo, t1.hi);
    return renormalised(p0.hi, t2.hi, (t1.lo + t2.lo) + rest);
}

inline TripleDouble multiply(const TripleDouble& x, double y) {
    const DoubleDouble p0 = two_product(x.hi, y);
    const DoubleDouble p1 = two_product(x.mid, y);
    const DoubleDouble t = two_sum(p0.lo, p1.hi);
    return renormalised(p0.hi, t.hi, (t.lo + p1.lo) + x.lo * y);
}

// x / y, relative error below 2^-145: three quotient digits, each from the remainder so far
// (computed by multiply and add above, the remainder shrinking by 2^-52 a digit).
inline TripleDouble divide(const TripleDouble& x, const TripleDouble& y) {
    const double q0 = x.hi / y.hi;
    const TripleDouble r1 = add(x, negate(multiply(y, q0)));
    const double q1 = r1.hi / y.hi;
    const TripleDouble r2 = add(r1, negate(multiply(y, q1)));
    const double q2 = r2.hi / y.hi;
    return renormalised(q0, q1, q2);
}

// RN(v) when every real number within error * |hi| of hi + mid + lo rounds to the same binary64
// (hi normal, error at most 2^-110); empty otherwise. The distance to the midpoint beside hi on
// the side of mid is half the gap minus |mid| (exact by Sterbenz's lemma where it matters) minus
// lo on that side, computed within a relative 2^-52.
inline std::optional<double> nearest_if_decided(const TripleDouble& value, double error) {
    const double hi = value.hi;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(hi);
    const bool outward = (value.mid > 0.0) == (hi > 0.0);
    // The neighbour toward mid: one step further from zero or nearer to it.
    const double neighbour = std::bit_cast<double>(outward ? bits + 1 : bits - 1);
    const double half_gap = std::fabs(neighbour - hi) / 2.0;
    const double margin = 2.0 * error * std::fabs(hi);
    const double mid = std::fabs(value.mid);
    if (mid < half_gap / 2.0 && std::fabs(value.lo) < half_gap / 4.0)
        return hi;
    const double lo = value.mid > 0.0 ? value.lo : -value.lo; // lo toward the midpoint
    const double distance = (half_gap - mid) - lo;
    if (distance > margin)
        return hi;
    if (distance < -margin)
        return neighbour;
    return std::nullopt;
}

} // namespace tavrin
