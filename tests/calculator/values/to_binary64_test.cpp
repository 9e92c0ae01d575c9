#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calculator/values/failures.h"
#include "calculator/values/to_binary64.h"
#include "tests/calculator/values/outcome.h"

namespace tavrin {
namespace {

mpz_class two_to(unsigned long k) {
    return mpz_class(1) << k;
}

// Exact comparison that tells -0.0 from 0.0.
void expect_same(double actual, double expected) {
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(std::signbit(actual), std::signbit(expected));
}

TEST(ToBinary64, IntegersRoundToNearestTiesToEven) {
    WorkBudget budget;
    const mpz_class big = two_to(53);
    expect_same(to_binary64(mpz_class(big + 1), budget), 9007199254740992.0); // tie, down to even
    expect_same(to_binary64(mpz_class(big + 3), budget), 9007199254740996.0); // tie, up to even
    expect_same(to_binary64(mpz_class(-big - 3), budget), -9007199254740996.0);
    // A tie decided by a bit far below the round bit.
    expect_same(to_binary64(mpz_class((big + 1) * two_to(200) + 1), budget),
                std::ldexp(9007199254740994.0, 200));
    expect_same(to_binary64(mpz_class(0), budget), 0.0);
}

TEST(ToBinary64, TheQuotientIsRoundedOnceNotFromRoundedOperands) {
    WorkBudget budget;
    const mpz_class big = two_to(53);
    // (2^53 + 3) * 3 / 3 is the tie 2^53 + 3 itself; truncation would give 2^53 + 2.
    expect_same(quotient_to_binary64((big + 3) * 3, 3, budget), 9007199254740996.0);
    // Just beside the tie 2^53 + 1: a third above rounds up, a third below rounds down.
    expect_same(quotient_to_binary64((big + 1) * 3 + 1, 3, budget), 9007199254740994.0);
    expect_same(quotient_to_binary64((big + 1) * 3 - 1, 3, budget), 9007199254740992.0);
    // Operands far out of range with an ordinary quotient.
    expect_same(quotient_to_binary64(two_to(5000) + 1, two_to(4999), budget), 2.0);
    expect_same(quotient_to_binary64(mpz_class(1), mpz_class(-3), budget), -1.0 / 3.0);
    expect_same(quotient_to_binary64(mpz_class(0), mpz_class(-3), budget), -0.0);
}

TEST(ToBinary64, SubnormalResultsRoundToTheirFewerBits) {
    WorkBudget budget;
    const double smallest = std::numeric_limits<double>::denorm_min();
    expect_same(to_binary64(mpq_class(mpz_class(1), two_to(1074)), budget), smallest);
    expect_same(to_binary64(mpq_class(mpz_class(1), two_to(1075)), budget),
                0.0); // tie, to even zero
    expect_same(to_binary64(mpq_class(mpz_class(1) + two_to(200), two_to(1275)), budget), smallest);
    expect_same(to_binary64(mpq_class(mpz_class(-3), two_to(1076)), budget),
                -smallest); // 0.75 units
    expect_same(to_binary64(mpq_class(mpz_class(3), two_to(1075)), budget),
                2 * smallest); // tie, up to even
    expect_same(to_binary64(mpq_class(mpz_class(-1), two_to(5000)), budget), -0.0);
    // (2^53 - 1) / 2^1075 lies half a unit below the smallest normal and rounds up to it.
    expect_same(to_binary64(mpq_class(two_to(53) - 1, two_to(1075)), budget),
                std::numeric_limits<double>::min());
    // 1/3 of the smallest normal: a subnormal with 51 significant bits.
    expect_same(to_binary64(mpq_class(mpz_class(1), mpz_class(3 * two_to(1022))), budget),
                std::numeric_limits<double>::min() / 3.0);
}

TEST(ToBinary64, AnInfiniteResultIsAGeneralFailure) {
    WorkBudget budget;
    const mpz_class largest_gap = two_to(970); // half a unit at the top of the range
    EXPECT_EQ(to_binary64(mpz_class(two_to(1024) - largest_gap - 1), budget),
              std::numeric_limits<double>::max());
    EXPECT_EQ(
        testing::failure_of([&] { to_binary64(mpz_class(two_to(1024) - largest_gap), budget); }),
        "general failure: overflow");
    EXPECT_EQ(testing::failure_of([&] { to_binary64(two_to(1024), budget); }),
              "general failure: overflow");
    EXPECT_EQ(testing::failure_of([&] { to_binary64(mpz_class(-two_to(1024)), budget); }),
              "general failure: overflow");
    EXPECT_EQ(
        testing::failure_of([&] { to_binary64(mpq_class(two_to(2000), mpz_class(3)), budget); }),
        "general failure: overflow");
    EXPECT_EQ(testing::failure_of([&] { to_binary64(mpz_class(two_to(1 << 22)), budget); }),
              "general failure: overflow");
}

TEST(ToBinary64, ValuesOfOtherKinds) {
    WorkBudget budget;
    EXPECT_EQ(to_binary64(Value{0.5}, budget), 0.5);
    EXPECT_EQ(to_binary64(Value{mpq_class(1, 4)}, budget), 0.25);
    EXPECT_EQ(testing::failure_of([&] {
                  to_binary64(Value{Complex{1, 0}}, budget);
              }),
              "general failure: unsupported operand");
    EXPECT_EQ(testing::failure_of([&] { to_binary64(Value{EmptyGroup{}}, budget); }),
              "general failure: unsupported operand");
}

} // namespace
} // namespace tavrin
