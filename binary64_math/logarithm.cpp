#include "binary64_math/logarithm.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "binary64_math/fused_product.h"
#include "binary64_math/logarithm_first_step.h"
#include "binary64_math/logarithm_fixed_point.h"
#include "binary64_math/logarithm_reduction.h"
#include "binary64_math/logarithm_ways.h"
#include "binary64_math/mpfr_reference.h"

namespace tavrin {

namespace {

constexpr DoubleDouble INVERSE_LN2{0x1.71547652b82fep+0, 0x1.777d0ffda0d24p-56};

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

// ln x = e * ln2 - ln c + ln(1 + t).
struct LogReduction {
    DoubleDouble scaled_ln2; // e * ln2, within 2^-150 absolute
    DoubleDouble minus_log;  // -ln c
    DoubleDouble t;          // exact
};

LogReduction reduce(double x) {
    const LogarithmSplit split = split_for_logarithm(x);
    // e * ln2: e * LN2_1 exact, e * LN2_2 exact as a double-double, e * LN2_3 within 2^-150.
    const double exponent = static_cast<double>(split.e);
    DoubleDouble scaled_ln2 = two_product(exponent, LN2_2);
    scaled_ln2 = add(DoubleDouble{exponent * LN2_1, 0.0},
                     DoubleDouble{scaled_ln2.hi, scaled_ln2.lo + exponent * LN2_3});
    return {scaled_ln2, LOGARITHM_REDUCTIONS[static_cast<std::size_t>(split.i)].minus_log,
            two_sum(split.t_hi, split.t_lo)};
}

// The rounding test of the first step (see FirstLogStep for why its widened bound makes it
// sound): RN(v), stored in `nearest`, when both ends of the interval give one binary64. Nothing
// here underflows: |ln x| > 2^-54 for every x but 1 (where everything is +0), and so |log2 x| too.
// A flag and a plain double, not an optional, so that the common path keeps its result in a
// register.
[[gnu::always_inline]] inline bool first_step_decides(const FirstLogStep& step, double& nearest) {
    const double low = step.value.hi + (step.value.lo - step.absolute_error);
    const double high = step.value.hi + (step.value.lo + step.absolute_error);
    nearest = low;
    return low == high;
}

[[gnu::noinline]] std::optional<double> log_slow_path(double x) {
    if (const std::optional<double> value = nearest_if_decided(log_approximation(x)))
        return value;
    return fixed_point_log(x);
}

[[gnu::noinline]] std::optional<double> log2_slow_path(double x) {
    const Approximation ln = log_approximation(x);
    if (const std::optional<double> value =
            nearest_if_decided({multiply(ln.value, INVERSE_LN2), 0x1p-84}))
        return value;
    return fixed_point_log2(x);
}

[[gnu::noinline]] double log_beyond_first_step(double x) {
    if (const std::optional<double> value = log_slow_path(x))
        return *value;
    return mpfr_nearest(mpfr_log, x);
}

[[gnu::noinline]] double log2_beyond_first_step(double x) {
    if (const std::optional<double> value = log2_slow_path(x))
        return *value;
    return mpfr_nearest(mpfr_log2, x);
}

// Not in [2^-1074, 2^1024) (the sign bit makes a negative one huge). x = 1 is not special: there
// every part of the first step is +0, its bound too, and it answers +0 (log2: a power of two).
bool is_special(double x) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    return bits - 1 >= 0x7fefffffffffffffULL;
}

// Not in [2^-1022, 2^1024): the special ones and the subnormals, apart from the common path.
[[gnu::always_inline]] inline bool is_unusual(std::uint64_t bits) {
    return bits - (1ULL << 52) >= 0x7ff0000000000000ULL - (1ULL << 52);
}

// The answers for the arguments is_special picks, which need no computation.
[[gnu::noinline]] double special_log(double x) {
    if (std::isnan(x))
        return x;
    if (x < 0.0)
        return std::numeric_limits<double>::quiet_NaN();
    if (x == 0.0)
        return -std::numeric_limits<double>::infinity();
    return x; // +inf
}

// The common path of ln x and, where BASE_TWO, of log2 x: one test for every argument that is not
// normal, then the first step. log2's holds the powers of two too, the only arguments with a
// rational logarithm: there t = 0, and it holds log2 x = e exactly, which its bound (2^-84 |e|)
// cannot move.
template <typename Way, bool BASE_TWO, typename Result, typename Beyond>
INLINED_INTO_CALLER Result logarithm_of(double x, Beyond beyond) {
    auto bits = std::bit_cast<std::uint64_t>(x);
    if (is_unusual(bits)) [[unlikely]] {
        if (is_special(x))
            return special_log(x);
        bits = subnormal_logarithm_bits(bits);
    }
    double nearest;
    const FirstLogStep step = BASE_TWO ? first_log2_step<Way>(bits) : first_log_step<Way>(bits);
    if (first_step_decides(step, nearest)) [[likely]]
        return nearest;
    return beyond(x);
}

template <typename Way, typename Result, typename Beyond>
INLINED_INTO_CALLER Result log_of(double x, Beyond beyond) {
    return logarithm_of<Way, false, Result>(x, beyond);
}

template <typename Way, typename Result, typename Beyond>
INLINED_INTO_CALLER Result log2_of(double x, Beyond beyond) {
    return logarithm_of<Way, true, Result>(x, beyond);
}

FirstLogStep separate_first_log_step(double x) {
    return first_log_step<SeparateArithmetic>(logarithm_bits(x));
}
FirstLogStep separate_first_log2_step(double x) {
    return first_log2_step<SeparateArithmetic>(logarithm_bits(x));
}
double separate_nearest_log(double x) {
    return log_of<SeparateArithmetic, double>(x, log_beyond_first_step);
}
double separate_nearest_log2(double x) {
    return log2_of<SeparateArithmetic, double>(x, log2_beyond_first_step);
}
std::optional<double> separate_fast_log(double x) {
    return log_of<SeparateArithmetic, std::optional<double>>(x, log_slow_path);
}
std::optional<double> separate_fast_log2(double x) {
    return log2_of<SeparateArithmetic, std::optional<double>>(x, log2_slow_path);
}

#if TAVRIN_HAS_FUSED_PATH
FUSED_MULTIPLY_ADD_TARGET FirstLogStep fused_first_log_step(double x) {
    return first_log_step<FusedArithmetic>(logarithm_bits(x));
}
FUSED_MULTIPLY_ADD_TARGET FirstLogStep fused_first_log2_step(double x) {
    return first_log2_step<FusedArithmetic>(logarithm_bits(x));
}
FUSED_MULTIPLY_ADD_TARGET double fused_nearest_log(double x) {
    return log_of<FusedArithmetic, double>(x, log_beyond_first_step);
}
FUSED_MULTIPLY_ADD_TARGET double fused_nearest_log2(double x) {
    return log2_of<FusedArithmetic, double>(x, log2_beyond_first_step);
}
FUSED_MULTIPLY_ADD_TARGET std::optional<double> fused_fast_log(double x) {
    return log_of<FusedArithmetic, std::optional<double>>(x, log_slow_path);
}
FUSED_MULTIPLY_ADD_TARGET std::optional<double> fused_fast_log2(double x) {
    return log2_of<FusedArithmetic, std::optional<double>>(x, log2_slow_path);
}
#endif

} // namespace

Approximation log_approximation(double x) {
    const LogReduction r = reduce(x);
    // The three parts cancel by at most a factor 2 (e = +-1 against -ln c or ln(1 + t) near
    // -+ln(sqrt(2)); for e = 0, c != 1 keeps |ln x| above 2^-8 while |ln(1 + t)| <= 2^-8.5 and
    // |ln c| <= 2^-0.5), so the sum stays within 2^-92 relative of ln x.
    return {add(add(r.scaled_ln2, r.minus_log), log_one_plus(r.t)), 0x1p-85};
}

// The fused way where this processor has it (FUSED_MULTIPLY_ADD, found at start; before that the
// separate way, with the same results).
std::optional<double> fast_log(double x) {
    return THIS_PROCESSORS_WAY(separate_fast_log, fused_fast_log, x);
}

std::optional<double> fast_log2(double x) {
    return THIS_PROCESSORS_WAY(separate_fast_log2, fused_fast_log2, x);
}

double nearest_log(double x) {
    return THIS_PROCESSORS_WAY(separate_nearest_log, fused_nearest_log, x);
}

double nearest_log2(double x) {
    return THIS_PROCESSORS_WAY(separate_nearest_log2, fused_nearest_log2, x);
}

const LogarithmWay SEPARATE_LOGARITHMS{separate_first_log_step, separate_first_log2_step,
                                       separate_nearest_log,    separate_nearest_log2,
                                       separate_fast_log,       separate_fast_log2};
#if TAVRIN_HAS_FUSED_PATH
const LogarithmWay FUSED_LOGARITHMS{fused_first_log_step, fused_first_log2_step, fused_nearest_log,
                                    fused_nearest_log2,   fused_fast_log,        fused_fast_log2};
#endif

} // namespace tavrin
