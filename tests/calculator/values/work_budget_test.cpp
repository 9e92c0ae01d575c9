#include <gtest/gtest.h>

#include "calculator/values/arithmetic.h"
#include "calculator/values/exact_size_limit.h"
#include "calculator/values/failures.h"
#include "calculator/values/result_text.h"
#include "calculator/values/work_budget.h"
#include "tests/calculator/values/outcome.h"

namespace tavrin {
namespace {

using namespace tavrin::testing;

TEST(WorkBudget, ARefusedChargeAddsNothing) {
    WorkBudget budget;
    budget.charge(WORK_BUDGET * 0.75);
    EXPECT_EQ(testing::failure_of([&] { budget.charge(WORK_BUDGET / 2); }),
              "general failure: work budget");
    EXPECT_EQ(budget.spent(), WORK_BUDGET * 0.75);
    EXPECT_NO_THROW(budget.charge(WORK_BUDGET / 4));
    EXPECT_EQ(testing::failure_of([&] { budget.charge(1.0); }), "general failure: work budget");
    WorkBudget other; // each budget starts from nothing
    EXPECT_NO_THROW(other.charge(WORK_BUDGET));
}

TEST(WorkBudget, MemoryIsHeldUntilReleased) {
    WorkBudget budget;
    budget.hold(MEMORY_BUDGET / 2);
    EXPECT_NO_THROW(budget.need(MEMORY_BUDGET / 2));
    EXPECT_EQ(testing::failure_of([&] { budget.need(MEMORY_BUDGET / 2 + 1); }),
              "general failure: memory budget");
    EXPECT_EQ(testing::failure_of([&] { budget.hold(MEMORY_BUDGET); }),
              "general failure: memory budget");
    EXPECT_EQ(budget.held(), MEMORY_BUDGET / 2); // a refused hold holds nothing
    budget.release(MEMORY_BUDGET / 2);
    EXPECT_NO_THROW(budget.hold(MEMORY_BUDGET));
}

Value odd_of_bits(unsigned long bits) {
    return mpz_class((mpz_class(1) << bits) - 1);
}

Value two_to(unsigned long k) {
    return mpz_class(mpz_class(1) << k);
}

// (2^a - 1) / (2^b - 1), in lowest terms when a and b are coprime.
Value odd_fraction(unsigned long a, unsigned long b) {
    return mpq_class(std::get<mpz_class>(odd_of_bits(a)), std::get<mpz_class>(odd_of_bits(b)));
}

// Where the budget draws the line for single operations, whose cost is judged from the sizes of
// their operands alone.
TEST(WorkBudget, SingleOperationsUpToTheirLimits) {
    // Integer products up to results of about 2^23 bits.
    const Value two_to_22_bits = odd_of_bits(1 << 22);
    EXPECT_EQ(outcome([&](WorkBudget& budget) {
                  const Value product = multiply(two_to_22_bits, two_to_22_bits, budget);
                  WorkBudget remainder_budget; // the product alone takes about all of one budget
                  return remainder(product, two_to(20), remainder_budget);
              }),
              "integer 1");
    const Value two_to_23_bits = odd_of_bits(1 << 23);
    EXPECT_EQ(outcome(multiply, two_to_23_bits, two_to_23_bits), "general failure: work budget");
    // Powers of 3 up to about 3 ** 5000000; of 2 up to the size limit, for they are shifts.
    EXPECT_EQ(outcome([](WorkBudget& budget) {
                  return remainder(power(integer(3), integer(5000000), budget), integer(10),
                                   budget);
              }),
              "integer 1");
    EXPECT_EQ(outcome(power, integer(3), integer(6000000)), "general failure: work budget");
    EXPECT_EQ(outcome([](WorkBudget& budget) {
                  return remainder(power(integer(2), integer(MAX_EXACT_BITS - 1), budget),
                                   integer(3), budget);
              }),
              "integer 2");
    // Integer floor division of a 2^22-bit dividend by a 2^21-bit divisor; beyond that only
    // smaller quotients or divisors.
    EXPECT_EQ(outcome(floor_divide, two_to_22_bits, odd_of_bits(1 << 21)),
              outcome(add, two_to(1 << 21), integer(1)));
    EXPECT_EQ(outcome(floor_divide, odd_of_bits(1 << 24), two_to_23_bits),
              "general failure: work budget");
    EXPECT_EQ(outcome(remainder, odd_of_bits(1 << 24), two_to(20)),
              outcome(subtract, two_to(20), integer(1)));
    // Rationals whose odd parts have 2^17 bits are added, multiplied and divided; at 2^18 bits
    // the gcds of the reduction to lowest terms are refused.
    const unsigned long n = 1 << 17, m = 1 << 18;
    const Value small = odd_fraction(n - 1, n), other = odd_fraction(n - 3, n - 1);
    EXPECT_TRUE(outcome(add, small, other).starts_with("rational "));
    EXPECT_TRUE(outcome(multiply, small, other).starts_with("rational "));
    EXPECT_TRUE(outcome(divide, small, other).starts_with("rational "));
    const Value large = odd_fraction(m - 1, m), large_other = odd_fraction(m - 3, m - 1);
    EXPECT_EQ(outcome(add, large, large_other), "general failure: work budget");
    EXPECT_EQ(outcome(multiply, large, large_other), "general failure: work budget");
    EXPECT_EQ(outcome(divide, large, large_other), "general failure: work budget");
}

} // namespace
} // namespace tavrin
