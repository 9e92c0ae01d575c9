#include "binary64_math/power_third_step.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "binary64_math/integral_value.h"
#include "binary64_math/power_approximation.h"
#include "binary64_math/power_constants.h"
#include "binary64_math/power_exponential_table.h"
#include "binary64_math/power_logarithm_table.h"

namespace tavrin {

namespace {

using namespace power_constants;

double power_of_two(int n) { // -1022 <= n <= 1023
    return std::bit_cast<double>(static_cast<std::uint64_t>(n + 1023) << 52);
}

// The neighbour of a positive binary64 number a toward +inf (up) or toward 0.
double neighbour(double a, bool up) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(a);
    return std::bit_cast<double>(up ? bits + 1 : bits - 1);
}

// Where v = a + b + c (a a grid point, |b + c| at most about half a gap) lies against the
// midpoint m = a + sigma g toward b + c (g half the gap that way): v - m = (b - sigma g) + c, the
// first difference exact where it is small (Sterbenz), each rounding below 2^-52 of the result.
// Returns +1 beyond the midpoint, -1 before it, 0 within error of it, or when the error reaches
// either half gap (so that the exact value may lie beyond the midpoint on the other side).
int side_of_midpoint(double b, double c, double half_gap_up, double half_gap_down, double error) {
    const double margin = error * (1.0 + 0x1p-40);
    if (!(margin < half_gap_up && margin < half_gap_down))
        return 0;
    const bool up = b + c >= 0.0;
    const double g = up ? half_gap_up : -half_gap_down;
    const double off = (b - g) + c;
    if (!(std::fabs(off) * (1.0 - 0x1p-50) > margin))
        return 0;
    return (off > 0.0) == up ? 1 : -1;
}

// P(t) = c[0] + c[1] t + ... + c[M + N - 1] t^(M + N - 1) by Horner's rule, for the
// coefficients c[0..M) given as double-doubles in `leading` and c[M..M + N) in binary64 in
// `tail`: the terms from t^M on in binary64 (two roundings a step, each within u of its result,
// their errors reaching P scaled by t^M), then M double-double steps, each a product by t (3u^2)
// and a sum (3u^2 + 13u^3): within 6u^2 of its own result, the errors of the earlier steps
// reaching P scaled by t once for every later step. Where |t| is small the last step's error
// dominates.
template <std::size_t M, std::size_t N>
DoubleDouble horner_split(double t, const DoubleDouble (&leading)[M], const double (&tail)[N]) {
    double high = tail[N - 1];
    for (std::size_t k = N - 1; k-- > 0;)
        high = high * t + tail[k];
    DoubleDouble p{high, 0.0};
    for (std::size_t k = M; k-- > 0;)
        p = add(multiply(p, t), leading[k]);
    return p;
}

} // namespace

TripleDouble accurate_power_log(double x) {
    // The reduction of the first step: x = 2^e * (1 + t) / c, t exact, |t| <= 2^-8.
    const PowerLogReduction reduction = reduce_for_power_log(x);
    const PowerLogInterval& interval = *reduction.interval;
    const DoubleDouble& t = reduction.t;
    const int e = reduction.e;

    // ln(1 + t) = t - t^2/2 + f(t), f(t) = t^3 D(t), D of degree 12 from the Taylor series:
    // truncation below |t|^16 / 15. f(t.hi + t.lo) = f(t.hi) + t.lo t.hi^2 / (1 + t.hi) within
    // 1.05 t.lo^2 |t| (f' = t^2 / (1 + t)), the correction (below 2^-77) within 2^-51 of itself.
    // D(t.hi) by horner_split, its terms from t^7 on in binary64 (their rounding below 2^-134
    // in t^3 D), the rest in double-double (seven steps, the last one's dominating: within 7u^2
    // of D); t.hi^3 within 3u^2, the product within 7u^2 more: f within |t|^3 * 2^-101.
    const double th = t.hi;
    const DoubleDouble d = horner_split(th, LOG_COEFFICIENTS, LOG_TAIL_COEFFICIENTS);
    const DoubleDouble square = two_product(th, th);
    const DoubleDouble cubic = multiply(multiply(square, th), d);
    const double correction = t.lo * square.hi / (1.0 + th);

    // -t^2/2 = -(t.hi^2 + 2 t.hi t.lo + t.lo^2) / 2, exact but for t.lo^2 (below 2^-106 t^2).
    const DoubleDouble cross = two_product(th, t.lo);
    // e ln2: e * HI exact, e * MID exact in two parts, e * LO within |e| * 2^-155; the dropped
    // part of ln2 and the rest of -ln c below |e| * 2^-157 and 2^-149.
    const double exponent = static_cast<double>(e);
    const DoubleDouble scaled_mid = two_product(exponent, LN2_MID);
    // The six smallest terms (below 2^-76.4 in all) first, in binary64: within 2^-127.3, and
    // within 2^-102 |t|^3 where c = 1 (only the cubic's low part, the correction and the cross
    // terms are left there, below 2^-52 |t|^3).
    const double smallest =
        ((((cubic.lo + correction) + exponent * LN2_LO) + interval.minus_log_lo) - cross.lo) -
        0.5 * (t.lo * t.lo);
    // The other terms and that sum add up to at most 4 |ln x| (e ln2 against ln c, or -ln c
    // against ln(1 + t), by at most that factor), so their sum is within 144 u^3 * 4 |ln x| =
    // |ln x| * 2^-149.8. With the rest: within |ln x| * 2^-149 + |t|^3 * 2^-100 + |t|^16 / 15 +
    // 2^-127 where c != 1 (|ln x| >= 2^-9 there, |t| < 2^-8.9: below 2^-117.7 |ln x|) and,
    // where c = 1 (ln x near t), within t^2 * 2^-100 relative and 2^-149 more: below 2^-115.5
    // |ln x| in all.
    return sum_to_triple<12>({exponent * LN2_HI, scaled_mid.hi, scaled_mid.lo,
                              interval.minus_log_hi, interval.minus_log_mid, th, t.lo,
                              -0.5 * square.hi, -0.5 * square.lo, -cross.hi, cubic.hi, smallest});
}

ScaledTriple accurate_power_exp(const TripleDouble& z) {
    // z = k ln2 / 128 + r: z.hi - k * HI exact, k * MID exact, k * LO exact in two parts, k *
    // TAIL within 2^-172 and the part of ln2 / 128 beyond it below 2^-171 in k times it (|k| <
    // 2^18); the terms add up to at most 2 |z| + 2^-8, so r is within 49 u^3 * 1500
    // < 2^-142.4 of z - k ln2 / 128. |r| <= ln2 / 256 (1 + 2^-34) + |z.mid| + |z.lo| < 2^-8.45.
    // Renormalized: its parts apart, within 2^-150 |r| more.
    const double k_real = nearest_integer(z.hi * STEPS_OVER_LN2);
    const int k = static_cast<int>(k_real);
    const DoubleDouble scaled_lo = two_product(k_real, LN2_OVER_STEPS_LO);
    const TripleDouble r = renormalised(
        sum_to_triple<7>({z.hi - k_real * LN2_OVER_STEPS_HI, -k_real * LN2_OVER_STEPS_MID, z.mid,
                          z.lo, -scaled_lo.hi, -scaled_lo.lo, -k_real * LN2_OVER_STEPS_TAIL}));

    // e^r - 1 = r + g(r), g(r) = r^2 Q(r), Q of degree 9 from the Taylor series: truncation below
    // 2^-130. g(r.hi + m) = g(r.hi) + m (e^r.hi - 1) within m^2 (m = r.mid + r.lo, below 2^-52
    // |r|), the correction (below 2^-68.8) within 2^-52 of itself: 2^-120.8. Q(r.hi) by
    // horner_split, its terms from r^5 on in binary64 (their rounding below 2^-122.5 in g), the
    // rest in double-double (within 7u^2 of Q: 2^-121.1 in g); r.hi^2 exact, the product within
    // 7u^2 (2^-121.1): g (below 2^-17.8) within 2^-119.25.
    const double rh = r.hi;
    const DoubleDouble q = horner_split(rh, EXP_COEFFICIENTS, EXP_TAIL_COEFFICIENTS);
    const DoubleDouble rq = multiply(two_product(rh, rh), q);
    const double correction = (r.mid + r.lo) * (rh + rq.hi);
    const TripleDouble p =
        sum_to_triple<6>({r.hi, r.mid, r.lo, rq.hi, rq.lo, correction}); // 2^-153 |p| more

    // 2^(j/128) (1 + p) = T + T p: the products of the leading parts exact, three more rounded
    // (below 2^-100 |p| each: rounding below 2^-153), the rest dropped (below 2^-160); the
    // smallest five (below 2^-106 in all) summed first, within 2^-157, and the rest (of at most
    // 2.01 T) within 64 u^3 * 2.01 T < 2^-152 T. In all within 2^-119 of e^r 2^(j/128) (at
    // least 0.997), with the table's 2^-150.
    const int j = k & (POWER_EXP_STEPS - 1);
    const PowerOfTwoFraction& power = POWER_EXP_TABLE[static_cast<std::size_t>(j)];
    const DoubleDouble a = two_product(power.hi, p.hi);
    const DoubleDouble b = two_product(power.hi, p.mid);
    const DoubleDouble c = two_product(power.mid, p.hi);
    const double smallest =
        (((power.hi * p.lo + power.mid * p.mid) + power.lo * p.hi) + b.lo) + c.lo;
    const TripleDouble value = renormalised(
        sum_to_triple<8>({power.hi, power.mid, power.lo, a.hi, a.lo, b.hi, c.hi, smallest}));
    return {value, (k - j) / POWER_EXP_STEPS};
}

std::optional<double> nearest_triple_if_decided(const ScaledTriple& scaled, double relative_error) {
    const TripleDouble& v = scaled.value;
    if (!(v.hi >= 0.5 && v.hi < 2.0))
        return std::nullopt;
    // |v.mid| <= 2^-51 |v|, |v.lo| <= 2^-103 |v|: v lies within a gap of v.hi.
    const double error = relative_error * 2.0 * v.hi;
    if (scaled.exponent >= -1021) {
        // Normal: a = RN(v.hi + v.mid) on the grid of its binade (half the gap below a power of
        // two), the rest exact beside it.
        const DoubleDouble head = two_sum(v.hi, v.mid);
        const double a = head.hi;
        const double half_gap_up = (neighbour(a, true) - a) / 2.0;
        const double half_gap_down = (a - neighbour(a, false)) / 2.0;
        const int side = side_of_midpoint(head.lo, v.lo, half_gap_up, half_gap_down, error);
        if (side == 0)
            return std::nullopt;
        const double rounded = side < 0 ? a : neighbour(a, head.lo + v.lo >= 0.0);
        if (scaled.exponent > 1023)
            return rounded * power_of_two(scaled.exponent - 1) * 2.0;
        return rounded * power_of_two(scaled.exponent);
    }
    if (scaled.exponent < -1074 - 52)
        return std::nullopt;
    // Below 2^-1021 the grid is the integers times 2^-1074: V = v * 2^(exponent + 1074) (below
    // 2^53), scaled exactly, n the integer nearest RN(V.hi + V.mid), V.hi - n exact (within 2 of
    // each other, or Sterbenz's lemma), and the midpoints n +- 1/2.
    const double scale = power_of_two(scaled.exponent + 1074);
    const double hi = v.hi * scale;
    const double mid = v.mid * scale;
    const double sum = hi + mid;
    if (!(sum < 0x1p53))
        return std::nullopt;
    const double n = sum >= 0x1p52 ? sum : (sum + 0x1p52) - 0x1p52;
    const DoubleDouble offset = two_sum(hi - n, mid);
    const int side = side_of_midpoint(offset.hi, offset.lo + v.lo * scale, 0.5, 0.5, error * scale);
    if (side == 0)
        return std::nullopt;
    const double rounded = side < 0 ? n : n + (offset.hi + offset.lo >= 0.0 ? 1.0 : -1.0);
    return rounded * 0x1p-1074; // exact: an integer up to 2^53 times 2^-1074
}

std::optional<double> third_step_power(double x, double y) {
    const TripleDouble ln = accurate_power_log(x);
    // y ln x: three exact products but the last, within 25 u^3 |y ln x| (1 + 2^-50) as a sum.
    const DoubleDouble first = two_product(y, ln.hi);
    const DoubleDouble second = two_product(y, ln.mid);
    const TripleDouble z =
        renormalised(sum_to_triple<5>({first.hi, first.lo, second.hi, second.lo, y * ln.lo}));
    if (!(std::fabs(z.hi) <= 746.0))
        return std::nullopt;
    // z within 2^-114.9 |z| of y ln x, e^z within 2^-119.
    return nearest_triple_if_decided(accurate_power_exp(z), (std::fabs(z.hi) + 1.0) * 0x1p-114);
}

} // namespace tavrin
