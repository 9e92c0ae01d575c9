#include "binary64_math/exponential_fixed_point.h"

#include <cmath>
#include <cstdint>

#include "binary64_math/fixed_point.h"
#include "binary64_math/inverse_factorials.h"
#include "binary64_math/powers_of_two_table.h"

namespace tavrin {

namespace {

constexpr double STEPS_OVER_LN2 = 0x1.71547652b82fep+7; // 128 / ln2, any nearby value works
// ln2 / 128 rounded down to a unit.
constexpr Fixed LN2_OVER_STEPS =
    fraction(0x5e81e6864ce5316cULL, 0x5793c7673007e5edULL, 0x0162e42fefa39ef3ULL);

// Below 2^41 units: see fixed_point_exp.
constexpr std::uint64_t ERROR_UNITS = 1ULL << 41;

Fixed times_step(std::int64_t k) {
    const Fixed product = multiply(LN2_OVER_STEPS, static_cast<std::uint64_t>(k < 0 ? -k : k));
    return k < 0 ? negate(product) : product;
}

} // namespace

std::optional<double> fixed_point_exp(double x) {
    const std::optional<Fixed> argument = fixed_of(x); // exact: x's last bit is above 2^-113
    if (!argument)
        return std::nullopt;
    // x = k ln2 / 128 + r with 0 <= r < ln2 / 128 (the tabled step, one unit low at most: r is
    // then within |k| < 2^18 units of x - k ln2 / 128).
    auto k = static_cast<std::int64_t>(std::floor(x * STEPS_OVER_LN2));
    Fixed r = subtract(*argument, times_step(k));
    while (is_negative(r)) {
        --k;
        r = add(r, LN2_OVER_STEPS);
    }
    while (!less(r, LN2_OVER_STEPS)) {
        ++k;
        r = subtract(r, LN2_OVER_STEPS);
    }
    // e^r - 1 = r + r^2 (1/2! + r/3! + ... + r^12/14!): the terms left out sum to less than
    // 1.01 r^15 / 15! < 2^-153 (2^39 units), since r < 2^-7.5; every product and coefficient is
    // at most one unit low, and with factors below 2^-7 the polynomial gathers below 3 units.
    Fixed p = FIXED_INVERSE_FACTORIALS[14];
    for (std::size_t n = 13; n >= 2; --n)
        p = add(multiply(p, r), FIXED_INVERSE_FACTORIALS[n]);
    const Fixed e_minus_one = add(r, multiply(r, multiply(r, p)));
    // 2^(j/128) e^r - 1 = a + e + a e with a = 2^(j/128) - 1: the errors of e (truncation,
    // reduction and rounding, below 2^39 + 2^18.1 + 3 units) at most doubled, and 3 units more.
    const auto j = static_cast<std::size_t>(k & (POWER_OF_TWO_STEPS - 1));
    const Fixed& a = POWERS_OF_TWO[j].above_one;
    Fixed value = add(add(a, e_minus_one), multiply(a, e_minus_one));
    value.limbs[3] += 1;
    const int exponent = static_cast<int>(k >> 7); // k = 128 exponent + j
    return nearest_if_decided(value, exponent, ERROR_UNITS);
}

} // namespace tavrin
