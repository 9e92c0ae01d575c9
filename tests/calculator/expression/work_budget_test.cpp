#include <gtest/gtest.h>

#include <string>

#include "calculator/expression/evaluate.h"
#include "calculator/values/failures.h"
#include "calculator/values/result_text.h"
#include "calculator/values/work_budget.h"

namespace tavrin {
namespace {

// The result text of an expression, or "general failure: " and its reason, or "zero-division
// failure".
std::string outcome(std::string_view expression) {
    try {
        WorkBudget budget;
        return result_text(evaluate(expression, budget), budget);
    } catch (const GeneralFailure& failure) {
        return std::string("general failure: ") + reason_name(failure.reason());
    } catch (const ZeroDivisionFailure&) {
        return "zero-division failure";
    }
}

// 3**2000000 has 3.17 million bits: two such powers fit in one evaluation's budget, four do not.
constexpr std::string_view TWO_POWERS = "3**2000000-3**2000000";
constexpr std::string_view FOUR_POWERS = "3**2000000-3**2000000+3**2000000-3**2000000";

TEST(WorkBudget, AChainOfLargeOperationsInOneEvaluationIsRefused) {
    EXPECT_EQ(outcome(TWO_POWERS), "0");
    EXPECT_EQ(outcome(FOUR_POWERS), "general failure: work budget");
    // The refusal comes before the failing power is computed, and it is the general failure even
    // where a later operand would divide by zero.
    EXPECT_EQ(outcome(std::string(FOUR_POWERS) + "+1/0"), "general failure: work budget");
    EXPECT_EQ(outcome("1/0+" + std::string(FOUR_POWERS)), "zero-division failure");
}

TEST(WorkBudget, EachEvaluationHasABudgetOfItsOwn) {
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(outcome(TWO_POWERS), "0") << "evaluation " << i;
    EXPECT_EQ(outcome(FOUR_POWERS), "general failure: work budget");
    EXPECT_EQ(outcome(TWO_POWERS), "0"); // a refused evaluation leaves nothing behind
}

TEST(WorkBudget, EvaluationsGivenOneBudgetShareIt) {
    WorkBudget budget;
    EXPECT_NO_THROW(evaluate(TWO_POWERS, budget));
    try {
        evaluate(TWO_POWERS, budget);
        ADD_FAILURE() << "the second evaluation was not refused";
    } catch (const GeneralFailure& failure) {
        EXPECT_EQ(failure.reason(), FailureReason::work_budget);
    }
}

TEST(WorkBudget, LargeIntegersAndTrivialPowersStayExact) {
    EXPECT_EQ(outcome("2**2097151-2**2097150-2**2097150"), "0");
    EXPECT_EQ(outcome("3**(10**6)%1000"), "1");
    EXPECT_EQ(outcome("3**(10**6)//3**(10**6-1)"), "3");
    EXPECT_EQ(outcome("1**10**100"), "1");
    EXPECT_EQ(outcome("(-1)**(10**100+1)"), "-1");
    EXPECT_EQ(outcome("0**10**100"), "0");
    EXPECT_EQ(outcome("9**9**9"), "general failure: exact size limit");
    // A rational of about 12 million bits, whose decimal quotient alone would take longer than
    // the budget allows (π to the power 22 ** 4).
    EXPECT_EQ(outcome("Fraction('3.141592653589793')**22**2**2"), "general failure: work budget");
}

} // namespace
} // namespace tavrin
