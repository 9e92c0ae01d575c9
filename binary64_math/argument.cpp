#include "binary64_math/argument.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "binary64_math/arctangent_table.h"
#include "binary64_math/double_double.h"
#include "binary64_math/fused_product.h"
#include "binary64_math/integral_value.h"
#include "binary64_math/mpfr_reference.h"
#include "binary64_math/octant.h"
#include "binary64_math/precise_argument.h"
#include "binary64_math/rounding_test.h"

namespace tavrin {

namespace {

constexpr DoubleDouble PI{0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};
constexpr DoubleDouble HALF_PI{0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
// RN(pi), RN(pi/2), RN(pi/4) and RN(3pi/4).
constexpr double NEAREST_PI = 0x1.921fb54442d18p+1;
constexpr double NEAREST_HALF_PI = 0x1.921fb54442d18p+0;
constexpr double NEAREST_QUARTER_PI = 0x1.921fb54442d18p-1;
constexpr double NEAREST_THREE_QUARTER_PI = 0x1.2d97c7f3321d2p+1;

constexpr int STEPS = ARCTANGENT_STEPS;
const std::array<DoubleDouble, STEPS + 1>& tabled_arctangents() {
    return TABLED_ARCTANGENTS;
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

// t = min(|x|, |y|) / max(|x|, |y|) reduced, for finite nonzero x and y within about 2^900 of
// each other in size. Empty otherwise (the quick step decides those).
struct ArgumentReduction {
    ArctangentReduction t;
    bool steep;
};

std::optional<ArgumentReduction> reduce(double y, double x) {
    // The smaller over the larger, both scaled by the same power of two (exactly, the larger in
    // [1, 4)): the quotient as a double-double, within 15u^2 + 56u^3.
    const std::optional<Octant> o = finite_octant(y, x);
    if (!o || o->n < 0x1p-900)
        return std::nullopt;
    return ArgumentReduction{reduce(divide(DoubleDouble{o->n, 0.0}, DoubleDouble{o->d, 0.0})),
                             o->steep};
}

// atan(n/d) for 0 < n <= d in the scale of Octant, quickly, within 2^-65.5 relative where
// n >= 2^-899 (every product's error then exact), else within 2^-1000 absolute; unevaluated,
// |lo| below a few ulp(hi).
// The reduction: j = round(64 q), q = RN(n/d), c = j/64, |n/d - c| <= 2^-7 + 2^-53, and
// atan(n/d) = atan(c) + atan(u), u = (n - cd) / (d + cn), |u| <= 2^-7 + 2^-53. n - cd exactly
// (n - RN(cd) is exact by Sterbenz's lemma, n/(cd) in [1/2, 3/2] for j >= 1, cd = 0 for j = 0);
// d + cn within 2u^2; u = u_hi + u_lo within 24u^2 |u| < 2^-101 |u| (u_hi from the rounded
// inverse, the remainder num - u_hi den exact in its leading part by Sterbenz's lemma).
// atan u = u + u^3 P(u^2) with P the Taylor polynomial to u^11: truncation below u^13/13 <
// 2^-87.7 |u|; u^3 P in binary64 within 4.3u relative, below 2^-66.5 |u|; u_lo enters through
// the derivative 1 - u^2; the three final additions add at most 2^-66.9 |u| + 2^-103.4 atan(c),
// and the table 2^-107 atan(c). In all below 2^-65.7 |u| + 2^-103 atan(c), and atan(n/d) is at
// least 0.9999 |u| (j = 0: it is atan u; j >= 1: at least atan(1/128) >= |u| / 1.0001).
template <typename Product> INLINED_INTO_CALLER DoubleDouble quick_arctangent(double n, double d) {
    const double q = n / d;
    const double j = nearest_integer(q * STEPS);
    const double c = j * (1.0 / STEPS);
    const DoubleDouble cd = Product::of(c, d);
    const DoubleDouble cn = Product::of(c, n);
    const double numerator = n - cd.hi;
    const DoubleDouble denominator = fast_two_sum(d, cn.hi);
    const double denominator_lo = denominator.lo + cn.lo;
    const double inverse = 1.0 / denominator.hi;
    const double u_hi = numerator * inverse;
    const DoubleDouble p = Product::of(u_hi, denominator.hi);
    const double u_lo = ((((numerator - p.hi) - p.lo) - cd.lo) - u_hi * denominator_lo) * inverse;
    const double square = u_hi * u_hi;
    double polynomial = -1.0 / 11.0;
    polynomial = polynomial * square + 1.0 / 9.0;
    polynomial = polynomial * square - 1.0 / 7.0;
    polynomial = polynomial * square + 1.0 / 5.0;
    polynomial = polynomial * square - 1.0 / 3.0;
    const double cubic = u_hi * square * polynomial;
    const DoubleDouble& tabled = tabled_arctangents()[static_cast<std::size_t>(j)];
    // |atan(c)| >= 1/64 > |u_hi| for j >= 1, or atan(c) = 0.
    const DoubleDouble sum = fast_two_sum(tabled.hi, u_hi);
    return {sum.hi, sum.lo + ((tabled.lo + (u_lo - u_lo * square)) + cubic)};
}
constexpr double QUICK_ERROR = 0x1p-64; // proven 2^-65.5 (see above)

// The argument of (x, y) from atan(n/d) as in placed(), the unevaluated sums kept unevaluated:
// pi/2 - angle with angle <= pi/4 and pi - angle with angle <= pi/2 each lose nothing (the
// difference is the larger), and the constants and the roundings add below 2^-103.
INLINED_INTO_CALLER DoubleDouble quickly_placed(DoubleDouble angle, bool steep, bool negative_x,
                                                bool negative_y) {
    if (steep) {
        const DoubleDouble s = fast_two_sum(HALF_PI.hi, -angle.hi);
        angle = {s.hi, s.lo + (HALF_PI.lo - angle.lo)};
    }
    if (negative_x) {
        const DoubleDouble s = fast_two_sum(PI.hi, -angle.hi);
        angle = {s.hi, s.lo + (PI.lo - angle.lo)};
    }
    return negative_y ? negate(angle) : angle;
}

// RN(atan(n/d)) for 0 < n < d with n/d < 2^-599, exactly: atan t = t (1 - delta), 0 < delta <
// t^2/3 < 2^-1197. A normal t = n/d is never a midpoint (it would need 54 significant bits in
// n) and lies at least 2^-106 t from one, so RN(atan t) = RN(t), the IEEE quotient. Below
// 2^-1021 the grid is 2^-1074: q = RN(n' / d') of the operands scaled to [1/2, 1), then
// RN(q 2^e) rounds a second time, rightly unless q 2^e is a midpoint of the subnormal grid;
// there the sign of n' - q d' (exact) says on which side t lies, and a t exactly on the midpoint
// has atan t just below it. Any other t lies far more than delta t from a midpoint.
double tiny_arctangent(std::uint64_t n_bits, std::uint64_t d_bits) {
    const double n = std::bit_cast<double>(n_bits);
    const double d = std::bit_cast<double>(d_bits);
    const double quotient = n / d;
    if (quotient >= 0x1p-1021)
        return quotient; // t is normal and this is RN(t)
    int n_exponent = 0;
    int d_exponent = 0;
    const double n_scaled = std::frexp(n, &n_exponent);
    const double d_scaled = std::frexp(d, &d_exponent);
    const int e = n_exponent - d_exponent;
    if (e > -1022)
        return quotient;                  // t is still above 2^-1022, normal
    const double q = n_scaled / d_scaled; // in (1/2, 2)
    const double result = std::ldexp(q, e);
    const double back = std::ldexp(result, -e); // exact: result is q on a coarser grid
    const double offset = q - back;             // exact
    const double half_step = std::ldexp(1.0, -1075 - e);
    if (std::fabs(offset) != half_step)
        return result;
    const DoubleDouble qd = two_product(q, d_scaled);
    const double remainder = (n_scaled - qd.hi) - qd.lo; // the sign exact
    // q is the midpoint between result and the next multiple of the step beyond q: t above q
    // rounds up, t below q or on it (atan t just below) rounds down.
    const double step = 2.0 * half_step;
    const bool q_above_result = offset > 0.0;
    const bool t_above_q = remainder > 0.0;
    if (q_above_result)
        return t_above_q ? std::ldexp(back + step, e) : result;
    return t_above_q ? result : std::ldexp(back - step, e);
}

// atan2 of a zero, an infinity or a NaN, as C's.
double special_atan2(double y, double x, std::uint64_t y_bits, std::uint64_t x_bits) {
    if (y_bits > INFINITE_MAGNITUDE || x_bits > INFINITE_MAGNITUDE)
        return x + y;
    if (y_bits == 0)
        return std::copysign(std::signbit(x) ? NEAREST_PI : 0.0, y);
    if (x_bits == 0)
        return std::copysign(NEAREST_HALF_PI, y);
    if (y_bits == INFINITE_MAGNITUDE) {
        const double angle = x_bits == INFINITE_MAGNITUDE
                                 ? (x > 0.0 ? NEAREST_QUARTER_PI : NEAREST_THREE_QUARTER_PI)
                                 : NEAREST_HALF_PI;
        return std::copysign(angle, y);
    }
    return std::copysign(x > 0.0 ? 0.0 : NEAREST_PI, y);
}

} // namespace

std::optional<Approximation> quick_atan2_approximation(double y, double x) {
    const std::optional<Octant> o = finite_octant(y, x);
    if (!o || (!o->steep && x > 0.0 && o->n < 0x1p-899))
        return std::nullopt;
    return Approximation{
        quickly_placed(quick_arctangent<DekkerProduct>(o->n, o->d), o->steep, x < 0.0, y < 0.0),
        QUICK_ERROR};
}

std::optional<Approximation> atan2_approximation(double y, double x) {
    const std::optional<ArgumentReduction> r = reduce(y, x);
    if (!r)
        return std::nullopt;
    // Within 2^-96 relative.
    return Approximation{placed(add(r->t.tabled, arctangent_of_small(r->t.u)), r->steep, y, x),
                         0x1p-88};
}

namespace {

// The later steps, for the few arguments the quick one leaves.
std::optional<double> decided_slowly(double y, double x) {
    if (const std::optional<Approximation> accurate = atan2_approximation(y, x))
        if (const std::optional<double> value = nearest_if_decided(*accurate))
            return value;
    if (const std::optional<TripleDouble> precise = precise_atan2_approximation(y, x))
        return nearest_if_decided(*precise, PRECISE_ATAN2_ERROR);
    return std::nullopt;
}

// fast_atan2 for finite nonzero y and x (the bits of their magnitudes given too).
template <typename Product>
INLINED_INTO_CALLER std::optional<double> finite_atan2_by(double y, double x, std::uint64_t y_bits,
                                                          std::uint64_t x_bits) {
    const Octant o = octant(y_bits, x_bits);
    if (o.n < 0x1p-600) {
        // |y| more than 2^599 times smaller than x > 0: the result is y/x to far better than
        // needed, or a tiny subnormal number decided exactly.
        if (!o.steep && x > 0.0)
            return std::copysign(tiny_arctangent(y_bits, x_bits), y);
        // Otherwise +-(pi/2 -+ t) or +-(pi - t) with t < 2^-599: the rounding of pi/2 or pi,
        // whose tails lie 0.225 ulp from the midpoint.
        return std::copysign(o.steep ? NEAREST_HALF_PI : NEAREST_PI, y);
    }
    const DoubleDouble quick =
        quickly_placed(quick_arctangent<Product>(o.n, o.d), o.steep, x < 0.0, y < 0.0);
    // Twice the bound: see nearest_within.
    if (const std::optional<double> value =
            nearest_within(quick, 2.0 * QUICK_ERROR * std::fabs(quick.hi)))
        return value;
    return decided_slowly(y, x);
}

#if TAVRIN_HAS_FUSED_PATH
FUSED_MULTIPLY_ADD_TARGET std::optional<double>
fused_finite_atan2(double y, double x, std::uint64_t y_bits, std::uint64_t x_bits) {
    return finite_atan2_by<FusedProduct>(y, x, y_bits, x_bits);
}
#endif

} // namespace

std::optional<double> fast_atan2(double y, double x) {
    const std::uint64_t y_bits = magnitude_bits(y);
    const std::uint64_t x_bits = magnitude_bits(x);
    if (is_special(y_bits, x_bits))
        return special_atan2(y, x, y_bits, x_bits);
    return THIS_PROCESSORS_WAY((finite_atan2_by<DekkerProduct>), fused_finite_atan2, y, x, y_bits,
                               x_bits);
}

double nearest_atan2(double y, double x) {
    if (const std::optional<double> value = fast_atan2(y, x))
        return *value;
    return mpfr_nearest(mpfr_atan2, y, x);
}

} // namespace tavrin
