#include "calculator/values/size_logarithm.h"

#include <bit>
#include <cstdint>

namespace tavrin {

namespace {

// 2 / ln 2, rounded to binary64 (within 2^-53 relative).
constexpr double TWO_OVER_LN_2 = 2.8853900817779268;

// The fraction field of a binary64, and the exponent field of 1/2.
constexpr std::uint64_t FRACTION_BITS = (std::uint64_t{1} << 52) - 1;
constexpr std::uint64_t HALF_EXPONENT_BITS = std::uint64_t{1022} << 52;

// sqrt(1/2), rounded to binary64: below it m is doubled, so that m ends within a hair of
// [1/sqrt 2, sqrt 2).
constexpr double HALF_SQRT_2 = 0.70710678118654757;

} // namespace

double size_log2(double x) {
    // x = m * 2^e with m in [1/2, 1), from the fields of a normal x, then m in [1/sqrt 2, sqrt 2).
    const auto bits = std::bit_cast<std::uint64_t>(x);
    int e = static_cast<int>(bits >> 52) - 1022;
    double m = std::bit_cast<double>((bits & FRACTION_BITS) | HALF_EXPONENT_BITS);
    if (m < HALF_SQRT_2) {
        m *= 2.0;
        e -= 1;
    }
    // ln m = 2 atanh s = 2 (s + s^3/3 + s^5/5 + ...) for s = (m - 1) / (m + 1), |s| <= 3 - 2 sqrt 2
    // < 0.1716. m - 1 is exact (Sterbenz), so s is within 2u relative (u = 2^-53). The terms
    // after s^21/21 add up to less than |s| * 0.1716^22 / 23 / (1 - 0.1716^2) < 2^-60 |s|. The
    // series in t = s^2 <= 0.0295, by Estrin's scheme (pairs, then pairs of pairs, so that few
    // operations wait on each other), is within 2u: every term after the first is below t/3 < 0.01
    // and carries a few u of its own. The two products add 2u more with that of the constant:
    // log2 m is within 6u relative of |log2 m| <= 1/2, so within 3 * 2^-53 < 2^-51, and exactly 0
    // for m = 1. The sum with e rounds once more.
    if (m == 1.0)
        return static_cast<double>(e);
    const double s = (m - 1.0) / (m + 1.0);
    const double t = s * s;
    const double t2 = t * t;
    const double t4 = t2 * t2;
    const double low = (1.0 + t * (1.0 / 3.0)) + t2 * (1.0 / 5.0 + t * (1.0 / 7.0)) +
                       t4 * ((1.0 / 9.0 + t * (1.0 / 11.0)) + t2 * (1.0 / 13.0 + t * (1.0 / 15.0)));
    const double high = (1.0 / 17.0 + t * (1.0 / 19.0)) + t2 * (1.0 / 21.0);
    const double series = low + (t4 * t4) * high;
    return static_cast<double>(e) + TWO_OVER_LN_2 * (s * series);
}

} // namespace tavrin
