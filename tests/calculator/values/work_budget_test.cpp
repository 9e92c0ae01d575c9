#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "binary64_math/argument.h"
#include "binary64_math/exponential.h"
#include "binary64_math/logarithm.h"
#include "binary64_math/modulus.h"
#include "binary64_math/power.h"
#include "binary64_math/sine_cosine.h"
#include "calculator/values/arithmetic.h"
#include "calculator/values/charged_math.h"
#include "calculator/values/exact_size_limit.h"
#include "calculator/values/failures.h"
#include "calculator/values/result_text.h"
#include "calculator/values/size_logarithm.h"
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

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

bool same_double(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) ||
           (std::isnan(a) && std::isnan(b));
}

// One charged function beside its uncharged results: for each argument pair, what the fast path
// gives (empty when MPFR decides) and what the correctly rounded function gives.
struct ChargedFunction {
    std::string name;
    std::function<double(WorkBudget&, double, double)> charged;
    std::function<std::optional<double>(double, double)> fast;
    std::function<double(double, double)> nearest;
    double fast_cost;
    double fallback_cost;
};

std::optional<double> fast_sine_plus_cosine(double x) {
    const std::optional<double> sine = fast_sin(x), cosine = fast_cos(x);
    if (!sine || !cosine)
        return std::nullopt;
    return *sine + *cosine;
}

const std::vector<ChargedFunction>& charged_functions() {
    static const std::vector<ChargedFunction> functions = {
        {"pow", charged_pow, fast_pow, nearest_pow, POW_FAST_COST, POW_FALLBACK_COST},
        {"exp", [](WorkBudget& b, double x, double) { return charged_exp(b, x); },
         [](double x, double) { return fast_exp(x); },
         [](double x, double) { return nearest_exp(x); }, EXP_FAST_COST, EXP_FALLBACK_COST},
        {"log", [](WorkBudget& b, double x, double) { return charged_log(b, x); },
         [](double x, double) { return fast_log(x); },
         [](double x, double) { return nearest_log(x); }, LOG_FAST_COST, LOG_FALLBACK_COST},
        {"hypot", charged_hypot, fast_hypot, nearest_hypot, HYPOT_FAST_COST, HYPOT_FALLBACK_COST},
        {"atan2", charged_atan2, fast_atan2, nearest_atan2, ATAN2_FAST_COST, ATAN2_FALLBACK_COST},
        {"sin_cos",
         [](WorkBudget& b, double x, double) {
             const SineAndCosine v = charged_sin_cos(b, x);
             return v.sine + v.cosine;
         },
         [](double x, double) { return fast_sine_plus_cosine(x); },
         [](double x, double) {
             const SineAndCosine v = nearest_sin_cos(x);
             return v.sine + v.cosine;
         },
         SIN_COS_FAST_COST, SIN_COS_FALLBACK_COST},
    };
    return functions;
}

// Arguments of every class: special values, ordinary ones, subnormal and border results, huge
// exponents and phases, and a hard-to-round sine argument.
const std::vector<std::pair<double, double>>& argument_pairs() {
    static const std::vector<std::pair<double, double>> pairs = {
        {0.0, 0.0},
        {-0.0, 2.0},
        {NaN, 1.0},
        {1.0, NaN},
        {INF, -3.0},
        {-INF, 3.0},
        {-2.0, 3.0},
        {-8.0, 0.5},
        {1.0, 1e300},
        {3.7, 2.3},
        {0.5, 1074.3},
        {0.7, 2000.5},
        {2.0, 1023.9},
        {1.0000001, 1e300},
        {1e-310, 0.5},
        {-740.3, 2.0},
        {709.5, -1.0},
        {1e-300, 1e300},
        {3e-320, 4e-321},
        {1.7e308, 1.7e308},
        {2.2619467e8, 1.0},
        {0x1.fffffffffffffp+1023, 1.0},
        {0x1.6ac5b262ca1ffp+849, 1.0},
    };
    return pairs;
}

// Each charged function gives exactly the correctly rounded result, and charges its fast path's
// price, and the fallback's as well exactly when the fast path leaves the result to MPFR.
TEST(ChargedMath, CorrectlyRoundedResultsAndThePriceOfThePathTaken) {
    for (const ChargedFunction& f : charged_functions()) {
        for (const auto& [x, y] : argument_pairs()) {
            WorkBudget budget;
            const double result = f.charged(budget, x, y);
            EXPECT_TRUE(same_double(result, f.nearest(x, y)))
                << f.name << "(" << x << ", " << y << ")";
            const double expected = f.fast_cost + (f.fast(x, y) ? 0.0 : f.fallback_cost);
            EXPECT_EQ(budget.spent(), expected) << f.name << "(" << x << ", " << y << ")";
        }
    }
}

// A budget that can pay the fast path but not the fallback refuses before MPFR runs, and keeps
// what the fast path spent.
TEST(ChargedMath, AFallbackBeyondTheBudgetIsRefused) {
    for (const ChargedFunction& f : charged_functions()) {
        for (const auto& [x, y] : argument_pairs()) {
            WorkBudget budget;
            budget.charge(WORK_BUDGET - f.fast_cost - f.fallback_cost / 2);
            const double before = budget.spent();
            const std::string failure = failure_of([&] { f.charged(budget, x, y); });
            if (f.fast(x, y)) {
                EXPECT_EQ(failure, "no failure") << f.name << "(" << x << ", " << y << ")";
            } else {
                EXPECT_EQ(failure, "general failure: work budget")
                    << f.name << "(" << x << ", " << y << ")";
            }
            EXPECT_EQ(budget.spent(), before + f.fast_cost);
        }
    }
}

// The logarithm of the size estimates: exact at powers of two, and within its stated bound of the
// correctly rounded one elsewhere, from subnormal-free mantissas to the sizes of the largest
// numbers.
TEST(SizeEstimates, TheLogarithmStaysWithinItsBound) {
    for (int e = -1022; e <= 1023; ++e)
        EXPECT_EQ(size_log2(std::ldexp(1.0, e)), static_cast<double>(e));
    std::mt19937_64 random(24);
    std::uniform_real_distribution<double> mantissa(0.5, 1.0);
    std::uniform_int_distribution<int> exponent(-60, 80);
    for (int i = 0; i < 20000; ++i) {
        const double x = std::ldexp(mantissa(random), i % 2 == 0 ? 0 : exponent(random));
        const double exact = nearest_log2(x);
        const double bound = 0x1p-51 + std::ldexp(1.0, std::ilogb(exact) - 52);
        EXPECT_LE(std::fabs(size_log2(x) - exact), bound) << std::hexfloat << x;
    }
}

} // namespace
} // namespace tavrin
