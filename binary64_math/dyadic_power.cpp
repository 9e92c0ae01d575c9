#include "binary64_math/dyadic_power.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tavrin {

namespace {

// A positive binary64 number as odd * 2^exponent (0 as 0 * 2^0).
struct OddScaled {
    std::uint64_t odd = 0;
    int exponent = 0;
};

OddScaled odd_scaled(double magnitude) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
    const int field = static_cast<int>(bits >> 52);
    std::uint64_t significand = bits & 0x000fffffffffffffULL;
    int exponent = -1074;
    if (field != 0) {
        significand |= 0x0010000000000000ULL;
        exponent = field - 1075;
    }
    if (significand == 0)
        return {};
    const int zeros = std::countr_zero(significand);
    return {significand >> zeros, exponent + zeros};
}

// RN(M * 2^q) for 1 <= M < 2^64: kept whole while it fits binary64's precision at its exponent
// (53 bits, or the subnormal grid 2^-1074), otherwise rounded once on that grid, ties to even.
double rounded_dyadic(std::uint64_t M, long long q) {
    const int length = 64 - std::countl_zero(M); // M in [2^(length-1), 2^length)
    const long long top = q + length - 1;        // the exponent of M * 2^q
    if (top >= 1024)
        return std::numeric_limits<double>::infinity();
    if (top < -1075) // below 2^-1075: nearer to 0 than to 2^-1074
        return 0.0;
    const long long grid = top - 52 > -1074 ? top - 52 : -1074;
    const long long dropped = grid - q;
    if (dropped <= 0) // M has at most 53 bits here, and M * 2^q lies on the grid
        return std::ldexp(static_cast<double>(M), static_cast<int>(q));
    std::uint64_t kept = 0;
    bool up = false;
    if (dropped >= 64) { // M < 2^64 <= 2^dropped: the result is 0, or 2^grid above the midpoint
        up = dropped == 64 && M > (1ULL << 63);
    } else {
        kept = M >> dropped;
        const std::uint64_t rest = M & ((1ULL << dropped) - 1);
        const std::uint64_t half = 1ULL << (dropped - 1);
        up = rest > half || (rest == half && (kept & 1) != 0);
    }
    if (up)
        ++kept; // at most 2^53: still exact; ldexp gives infinity past the largest finite value
    return std::ldexp(static_cast<double>(kept), static_cast<int>(grid));
}

// m^n for an odd m >= 3 and 1 <= n, when it is below 2^64.
std::optional<std::uint64_t> odd_power(std::uint64_t m, long long n) {
    if (n > 40) // 3^41 > 2^64
        return std::nullopt;
    std::uint64_t power = 1;
    for (long long i = 0; i < n; ++i) {
        if (power > UINT64_MAX / m)
            return std::nullopt;
        power *= m;
    }
    return power;
}

// The integer square root of an odd m < 2^53 when m is a perfect square: the IEEE square root
// of m (exact in binary64) is then that integer exactly.
std::optional<std::uint64_t> exact_square_root(std::uint64_t m) {
    const double root = std::sqrt(static_cast<double>(m));
    const auto r = static_cast<std::uint64_t>(root);
    if (static_cast<double>(r) != root || r * r != m)
        return std::nullopt;
    return r;
}

} // namespace

std::optional<double> dyadic_power(double x, double y) {
    OddScaled base = odd_scaled(x);
    const OddScaled exponent_magnitude = odd_scaled(std::fabs(y));
    if (base.odd == 0 || exponent_magnitude.odd == 0)
        return std::nullopt;
    long long n = static_cast<long long>(exponent_magnitude.odd);
    if (y < 0.0)
        n = -n;
    if (exponent_magnitude.exponent < 0) {
        // y = n / 2^f: x must be a 2^f-th power, 2^f dividing e; |e| <= 1074 < 2^11.
        const int f = -exponent_magnitude.exponent;
        if (f > 10 || base.exponent % (1 << f) != 0)
            return std::nullopt;
        for (int i = 0; i < f && base.odd != 1; ++i) {
            const std::optional<std::uint64_t> root = exact_square_root(base.odd);
            if (!root)
                return std::nullopt;
            base.odd = *root;
        }
        base.exponent /= 1 << f;
    } else {
        // An integral y. Beyond 2^12, m^y > 2^64 for m > 1, and 2^(e y) is 1, or beyond
        // 2^(+-2^12): infinity or 0.
        if (std::fabs(y) > 0x1p12) {
            if (base.odd != 1)
                return std::nullopt;
            if (base.exponent == 0)
                return 1.0;
            return (base.exponent > 0) == (y > 0.0) ? std::numeric_limits<double>::infinity() : 0.0;
        }
        n = static_cast<long long>(y);
    }
    // x^y = m^n * 2^(e n).
    const long long q = static_cast<long long>(base.exponent) * n;
    if (base.odd == 1)
        return rounded_dyadic(1, q);
    if (n < 0)
        return std::nullopt; // 1 / m^|n| for an odd m > 1 is not dyadic
    const std::optional<std::uint64_t> power = odd_power(base.odd, n);
    if (!power)
        return std::nullopt;
    return rounded_dyadic(*power, q);
}

} // namespace tavrin
