#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator/values/decimal_quotient.h"
#include "calculator/values/failures.h"
#include "tests/calculator/values/outcome.h"
#include "tests/support/short_integer_text.h"

namespace tavrin {
namespace {

mpz_class ten_to(unsigned long k) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, k);
    return p;
}

// "-" for a negative quotient, the coefficient, "E" and the exponent: "-3E-1".
std::string notation(const DecimalNumber& number) {
    std::string text = number.negative ? "-" : "";
    text += number.coefficient.get_str();
    text += 'E';
    text += std::to_string(number.exponent);
    return text;
}

struct QuotientCase {
    mpz_class n;
    mpz_class d;
    std::string expected;
};

void expect_quotients(const std::vector<QuotientCase>& cases) {
    for (const QuotientCase& c : cases) {
        WorkBudget budget;
        EXPECT_EQ(notation(decimal_quotient(c.n, c.d, budget)), c.expected)
            << testing::short_integer_text(c.n) << " / " << testing::short_integer_text(c.d);
    }
}

TEST(DecimalQuotient, ExactQuotientsTakeTheExponentNearestToZero) {
    expect_quotients({
        {3, 10, "3E-1"},
        {1, 4, "25E-2"},
        {-1, 4, "-25E-2"},
        {100, 1, "100E0"},
        {6, 3, "2E0"},
        {0, 7, "0E0"},
        {ten_to(30), 1, "1000000000000000000000000000E3"},
        {ten_to(28) - 1, 1, "9999999999999999999999999999E0"},
        {1, mpz_class(1) << 100, "7888609052210118054117285653E-58"},
        {1, ten_to(40), "1E-40"},
    });
}

TEST(DecimalQuotient, InexactQuotientsRoundHalfEvenTo28Digits) {
    expect_quotients({
        {1, 3, "3333333333333333333333333333E-28"},
        {2, 3, "6666666666666666666666666667E-28"},
        {-2, 3, "-6666666666666666666666666667E-28"},
        {mpz_class("12345678901234567890123456789"), 1, "1234567890123456789012345679E1"},
        // Ties: to the even digit, whichever way that is.
        {mpz_class("99999999999999999999999999985"), 1, "9999999999999999999999999998E1"},
        {mpz_class("99999999999999999999999999975"), 1, "9999999999999999999999999998E1"},
        {mpz_class("10000000000000000000000000005"), ten_to(28),
         "1000000000000000000000000000E-27"},
        {mpz_class("10000000000000000000000000015"), ten_to(28),
         "1000000000000000000000000002E-27"},
        // Rounding up carries into a 29th digit and the exponent grows instead.
        {mpz_class("99999999999999999999999999995"), 1, "1000000000000000000000000000E2"},
        // Just beside a power of ten, where an estimate of the exponent is most fragile.
        {ten_to(50) - 1, ten_to(20), "1000000000000000000000000000E3"},
        {ten_to(50) + 1, ten_to(20), "1000000000000000000000000000E3"},
        {ten_to(20), ten_to(50) - 1, "1000000000000000000000000000E-57"},
        {ten_to(20), ten_to(50) + 1, "1000000000000000000000000000E-57"},
        {ten_to(20), ten_to(28) + 1, "9999999999999999999999999999E-36"},
    });
}

TEST(DecimalQuotient, TheExponentRange) {
    WorkBudget budget;
    // 10^999999 is the largest power of ten; results from 10^1000000 up overflow.
    expect_quotients({{ten_to(999999), 1, "1000000000000000000000000000E999972"}});
    EXPECT_EQ(testing::failure_of([&] { decimal_quotient(ten_to(1000000), 1, budget); }),
              "general failure: overflow");
    EXPECT_EQ(testing::failure_of([&] { decimal_quotient(ten_to(1000000) - 1, 1, budget); }),
              "general failure: overflow"); // rounds up to it
    EXPECT_EQ(testing::failure_of([&] { decimal_quotient(-ten_to(2000000), 3, budget); }),
              "general failure: overflow");
    // Below 10^-999999 the exponent stays at -1000026 and digits are lost.
    expect_quotients({
        {1, ten_to(999999), "1E-999999"},
        {1, ten_to(1000000), "1E-1000000"},
        {1, 3 * ten_to(1000000), "33333333333333333333333333E-1000026"},
        {6, ten_to(1000027), "1E-1000026"},
        {5, ten_to(1000027), "0E-1000026"},  // a tie, to the even zero
        {15, ten_to(1000027), "2E-1000026"}, // a tie, to the even two
        {-1, ten_to(1000027), "-0E-1000026"},
        {1, ten_to(3000000), "0E-1000026"},
    });
}

TEST(DecimalQuotient, FixedPointText) {
    WorkBudget budget;
    EXPECT_EQ(fixed_point_text({false, 3, -2}), "0.03");
    EXPECT_EQ(fixed_point_text({false, 25, 1}), "250");
    EXPECT_EQ(fixed_point_text({false, 100, -2}), "1.00");
    EXPECT_EQ(fixed_point_text({true, 12345, -2}), "-123.45");
    EXPECT_EQ(fixed_point_text({false, 0, 0}), "0");
    EXPECT_EQ(fixed_point_text({true, 0, -3}), "-0.000");
    EXPECT_EQ(fixed_point_text(decimal_quotient(ten_to(30), 1, budget)),
              "1" + std::string(30, '0'));
}

} // namespace
} // namespace tavrin
