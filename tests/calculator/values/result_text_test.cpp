/*
 * Checks the text that result_text gives for each kind of value, mostly through tables of value
 * and expected string. The tables go through one helper, while refusals are checked separately by
 * comparing the failure message that failure_of returns. Rationals and integers follow different
 * rules for large sizes, so the same power of ten can print as one kind and fail as the other.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "calculator/values/arithmetic.h"
#include "calculator/values/failures.h"
#include "calculator/values/result_text.h"
#include "tests/calculator/values/outcome.h"
#include "tests/calculator/values/value_description.h"

namespace tavrin {
namespace {

using namespace tavrin::testing;

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

mpz_class ten_to(unsigned long k) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, k);
    return p;
}

struct TextCase {
    Value value;
    std::string expected;
};

// Each case gets a fresh budget, so the work charged for one long number cannot make a later case
// fail.
void expect_texts(const std::vector<TextCase>& cases) {
    for (const TextCase& c : cases) {
        WorkBudget budget;
        EXPECT_EQ(result_text(c.value, budget), c.expected) << description(c.value);
    }
}

// Results keep 28 significant digits, with ties to even: in 99999999999999999999999999985 the
// dropped 5 is a tie, the kept 8 is already even, and a zero fills the place. The digit limit for
// integers does not apply here, so 10^4300 prints in full.
TEST(ResultText, RationalsThroughTheirDecimalQuotient) {
    WorkBudget budget;
    expect_texts({
        {rational("1/3"), "0.3333333333333333333333333333"},
        {rational("2/3"), "0.6666666666666666666666666667"},
        {rational("2"), "2"},
        {rational("100"), "100"},
        {rational("-1"), "-1"},
        {rational("3/10"), "0.3"},
        {rational("0"), "0"},
        {rational("12345678901234567890123456789"), "12345678901234567890123456790"},
        {rational("99999999999999999999999999985"), "99999999999999999999999999980"},
        {rational("1/1267650600228229401496703205376"),
         "0.0000000000000000000000000000007888609052210118054117285653"},
        {mpq_class(ten_to(4300)), "1" + std::string(4300, '0')},
        {mpq_class(mpz_class(1), ten_to(1000027)), "0"},
    });
    EXPECT_EQ(testing::failure_of([&] { result_text(mpq_class(ten_to(1000000)), budget); }),
              "general failure: overflow");
}

// The limit counts digits without the sign: 10^4300 - 1 has 4300 digits and prints, while 10^4300
// has 4301 and fails.
TEST(ResultText, IntegersUpTo4300Digits) {
    WorkBudget budget;
    expect_texts({
        {integer(0), "0"},
        {integer(-42), "-42"},
        {mpz_class(ten_to(4299)), "1" + std::string(4299, '0')},
        {mpz_class(ten_to(4300) - 1), std::string(4300, '9')},
        {mpz_class(1 - ten_to(4300)), "-" + std::string(4300, '9')},
    });
    EXPECT_EQ(testing::failure_of([&] { result_text(ten_to(4300), budget); }),
              "general failure: digit limit");
    EXPECT_EQ(testing::failure_of([&] { result_text(mpz_class(-ten_to(4300)), budget); }),
              "general failure: digit limit");
    // 2^100000 has 30103 digits, far beyond the limit rather than just past it.
    EXPECT_EQ(testing::failure_of([&] { result_text(mpz_class(mpz_class(1) << 100000), budget); }),
              "general failure: digit limit");
}

// Negative zero keeps its sign, but a NaN's sign is dropped.
TEST(ResultText, FloatingValuesAsShortestText) {
    expect_texts({
        {floating(2), "2.0"},
        {floating(-0.0), "-0.0"},
        {floating(1e-05), "1e-05"},
        {floating(INF), "inf"},
        {floating(-NaN), "nan"},
    });
}

// A real part of positive zero is left out along with the parentheses, whereas negative zero keeps
// both. Whole parts lose the ".0" that a floating value shows.
TEST(ResultText, ComplexValues) {
    expect_texts({
        {complex(1, 0), "(1+0j)"},
        {complex(0, 2), "2j"},
        {complex(0, -0.0), "-0j"},
        {complex(-0.0, 2), "(-0+2j)"},
        {complex(-0.0, -0.0), "(-0-0j)"},
        {complex(1.7319121124709868e-16, 2.8284271247461903),
         "(1.7319121124709868e-16+2.8284271247461903j)"},
        {complex(1.5, -2.25), "(1.5-2.25j)"},
        {complex(1e16, 1e-05), "(1e+16+1e-05j)"},
        {complex(NaN, NaN), "(nan+nanj)"},
        {complex(NaN, -NaN), "(nan+nanj)"},
        {complex(0, INF), "infj"},
        {complex(1, -INF), "(1-infj)"},
        {complex(-INF, 0), "(-inf+0j)"},
    });
}

TEST(ResultText, EmptyGroup) {
    WorkBudget budget;
    expect_texts({{EmptyGroup{}, "()"}, {add(EmptyGroup{}, EmptyGroup{}, budget), "()"}});
}

} // namespace
} // namespace tavrin
