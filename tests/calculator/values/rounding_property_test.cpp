#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "calculator/values/decimal_quotient.h"
#include "calculator/values/failures.h"
#include "calculator/values/to_binary64.h"
#include "tests/support/failure_limit.h"
#include "tests/support/short_integer_text.h"

namespace tavrin {
namespace {

using testing::FailureLimit;
using testing::short_integer_text;

// "n / d" for a failure message, large operands by their size.
std::string operands(const mpz_class& n, const mpz_class& d) {
    return short_integer_text(n) + " / " + short_integer_text(d);
}

// Whether quotient_to_binary64(n, d) is correctly rounded: no binary64 neighbour is nearer, and a
// tie leaves an even significand. Only results beyond the largest finite value may fail.
::testing::AssertionResult nearest_binary64_quotient(const mpz_class& n, const mpz_class& d,
                                                     int& ties) {
    WorkBudget budget;
    double x = 0.0;
    try {
        x = quotient_to_binary64(n, d, budget);
    } catch (const GeneralFailure&) {
        const mpq_class largest(std::numeric_limits<double>::max());
        if (mpq_class(n, d) > largest)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "failed within the finite range: " << operands(n, d);
    }
    mpq_class exact(n, d);
    exact.canonicalize();
    const mpq_class error = abs(exact - mpq_class(x));
    for (const double neighbour : {std::nextafter(x, 0.0), std::nextafter(x, INFINITY)}) {
        if (std::isinf(neighbour) || neighbour == x)
            continue;
        const mpq_class other = abs(exact - mpq_class(neighbour));
        if (error > other)
            return ::testing::AssertionFailure() << "a neighbour is nearer: " << operands(n, d);
        if (error == other) {
            ++ties;
            int exponent = 0;
            const double significand = std::frexp(x, &exponent);
            const double units = std::ldexp(significand, 53);
            const bool subnormal = x < std::numeric_limits<double>::min();
            const double last = subnormal ? std::ldexp(x, 1074) : units;
            if (std::fmod(last, 2.0) != 0.0)
                return ::testing::AssertionFailure() << "tie not to even: " << operands(n, d);
        }
    }
    return ::testing::AssertionSuccess();
}

// Random quotients over the whole binary64 range, subnormals included, checked against the
// definition of correct rounding with exact rational arithmetic: no binary64 neighbour is
// nearer, and a tie leaves an even significand.
TEST(RoundingProperty, Binary64QuotientIsTheNearestTiesToEven) {
    FailureLimit failures;
    gmp_randclass random(gmp_randinit_default);
    random.seed(20240601);
    int ties = 0;
    for (int i = 0; i < 3000; ++i) {
        const unsigned long n_bits = 1 + mpz_class(random.get_z_range(1200)).get_ui();
        const unsigned long d_bits = 1 + mpz_class(random.get_z_range(1200)).get_ui();
        mpz_class n = random.get_z_bits(n_bits) + 1;
        mpz_class d = random.get_z_bits(d_bits) + 1;
        if (i % 2 == 0) {
            // An exact tie (a 54-bit odd significand) times a common factor, or one beside it.
            const mpz_class m = random.get_z_bits(52) + (mpz_class(1) << 52);
            const long shift =
                static_cast<long>(mpz_class(random.get_z_range(2300)).get_ui()) - 1150;
            const mpz_class f = random.get_z_bits(100) * 2 + 1;
            n = (2 * m + 1) * f;
            d = f;
            if (shift >= 0)
                n <<= static_cast<unsigned long>(shift);
            else
                d <<= static_cast<unsigned long>(-shift);
            n += (i % 3) - 1;
        }
        failures.check(nearest_binary64_quotient(n, d, ties));
        if (failures.reached())
            return;
    }
    EXPECT_GT(ties, 100); // the generated cases do reach the ties
}

mpz_class ten_to(long k) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(k));
    return p;
}

// The decimal quotient c * 10^q is within half a unit of 10^q, a tie keeps c even, and an
// inexact result has exactly 28 digits; an exact one has no trailing zero after the point.
// Counts a tie in `ties`.
::testing::AssertionResult nearest_decimal_quotient(const mpz_class& n, const mpz_class& d,
                                                    int& ties) {
    WorkBudget budget;
    const DecimalNumber quotient = decimal_quotient(n, d, budget);
    const mpq_class unit = quotient.exponent >= 0
                               ? mpq_class(ten_to(quotient.exponent))
                               : mpq_class(mpz_class(1), ten_to(-quotient.exponent));
    mpq_class exact(n, d);
    exact.canonicalize();
    const mpq_class shown = (quotient.negative ? -1 : 1) * quotient.coefficient * unit;
    const mpq_class error = abs(exact - shown);
    const auto fails = [&](const char* what) {
        return ::testing::AssertionFailure()
               << what << ": " << operands(n, d) << " gives "
               << short_integer_text(quotient.coefficient) << "E" << quotient.exponent;
    };
    if (error > unit / 2)
        return fails("more than half a unit away");
    if (error == unit / 2) {
        ++ties;
        if (!mpz_even_p(quotient.coefficient.get_mpz_t()))
            return fails("tie not to even");
    }
    if (error != 0 && quotient.coefficient.get_str().size() != 28u)
        return fails("inexact without 28 digits");
    if (error == 0 && quotient.exponent < 0 &&
        mpz_divisible_ui_p(quotient.coefficient.get_mpz_t(), 10))
        return fails("exact with a trailing zero after the point");
    return ::testing::AssertionSuccess();
}

TEST(RoundingProperty, DecimalQuotientIsTheNearestTiesToEven) {
    FailureLimit failures;
    gmp_randclass random(gmp_randinit_default);
    random.seed(7);
    int ties = 0;
    for (int i = 0; i < 3000; ++i) {
        mpz_class d = random.get_z_bits(1 + mpz_class(random.get_z_range(300)).get_ui()) + 1;
        mpz_class n = random.get_z_bits(1 + mpz_class(random.get_z_range(300)).get_ui());
        if (i % 2 == 0) {
            // A tie of 29 digits ending in 5 times a common factor, or one beside it.
            const mpz_class c = ten_to(27) + mpz_class(random.get_z_range(ten_to(28) - ten_to(27)));
            const long shift = static_cast<long>(mpz_class(random.get_z_range(120)).get_ui()) - 60;
            const mpz_class f = random.get_z_bits(80) + 1;
            n = (10 * c + 5) * f;
            d = f;
            if (shift >= 0)
                n *= ten_to(shift);
            else
                d *= ten_to(-shift);
            n += (i % 3) - 1;
        }
        failures.check(nearest_decimal_quotient(n, d, ties));
        if (failures.reached())
            return;
    }
    EXPECT_GT(ties, 100); // the generated cases do reach the ties
}

// Operands below 2^64 take a path of their own. Ties among them: m / 2^x = m * 5^x / 10^x has 29
// significant digits ending in 5 when m is odd and m * 5^x has 29 digits.
TEST(RoundingProperty, DecimalQuotientOfWordSizedOperands) {
    WorkBudget budget;
    FailureLimit failures;
    gmp_randclass random(gmp_randinit_default);
    random.seed(11);
    int ties = 0;
    for (int i = 0; i < 4000; ++i) {
        mpz_class n = random.get_z_bits(1 + mpz_class(random.get_z_range(64)).get_ui());
        mpz_class d = random.get_z_bits(1 + mpz_class(random.get_z_range(64)).get_ui()) + 1;
        if (d >= mpz_class(1) << 64)
            d >>= 1;
        if (i % 2 == 0) {
            const unsigned long x = 28 + mpz_class(random.get_z_range(13)).get_ui(); // 28 to 40
            mpz_class five_to_x;
            mpz_ui_pow_ui(five_to_x.get_mpz_t(), 5, x);
            const std::size_t m_digits = 29 - five_to_x.get_str().size();
            mpz_class m =
                ten_to(static_cast<long>(m_digits) - 1) +
                mpz_class(random.get_z_range(9 * ten_to(static_cast<long>(m_digits) - 1)));
            if (mpz_even_p(m.get_mpz_t()))
                ++m;
            const unsigned long spare = 63 - x;
            const unsigned long s = mpz_class(random.get_z_range(spare + 1)).get_ui();
            n = m << s;
            d = mpz_class(1) << (x + s);
            if (n >= mpz_class(1) << 64)
                continue;
            n += (i % 3) - 1;
        }
        if (i % 5 == 0)
            n = -n;
        failures.check(nearest_decimal_quotient(n, d, ties));
        if (failures.reached())
            return;
    }
    EXPECT_GT(ties, 100);
    // Quotients exact with fewer digits, and the extremes of the word range.
    const mpz_class largest = (mpz_class(1) << 64) - 1;
    for (const auto& [n, d] : std::vector<std::pair<mpz_class, mpz_class>>{{3, 10},
                                                                           {1, 3},
                                                                           {2, 3},
                                                                           {1, largest},
                                                                           {largest, 1},
                                                                           {largest, largest},
                                                                           {1, 1},
                                                                           {10, 1},
                                                                           {7, 8},
                                                                           {1, mpz_class(1) << 63},
                                                                           {largest, 3}})
        EXPECT_TRUE(nearest_decimal_quotient(n, d, ties));
    EXPECT_EQ(fixed_point_text(decimal_quotient(3, 10, budget)), "0.3");
    EXPECT_EQ(fixed_point_text(decimal_quotient(-2, 3, budget)), "-0.6666666666666666666666666667");
    EXPECT_EQ(fixed_point_text(decimal_quotient(largest, 1, budget)), "18446744073709551615");
}

} // namespace
} // namespace tavrin
