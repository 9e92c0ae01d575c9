#include <benchmark/benchmark.h>

#include <gmpxx.h>

#include "calculator/values/decimal_quotient.h"
#include "calculator/values/work_budget.h"

namespace tavrin {
namespace {

// The quotients that ordinary key presses make: a result is the quotient of its reduced
// numerator and denominator, so 1.0÷3 is 1 / 3 and 1234567.891÷0.0003 is 12345678910 / 3.
void common_quotient(benchmark::State& state, const char* numerator, const char* denominator) {
    const mpz_class n(numerator);
    const mpz_class d(denominator);
    for (auto _ : state) {
        WorkBudget budget;
        benchmark::DoNotOptimize(decimal_quotient(n, d, budget));
    }
}
BENCHMARK_CAPTURE(common_quotient, one_third, "1", "3");
BENCHMARK_CAPTURE(common_quotient, two_sevenths, "2", "7");
BENCHMARK_CAPTURE(common_quotient, twenty_two_sevenths, "22", "7");
BENCHMARK_CAPTURE(common_quotient, minus_355_over_113, "-355", "113");
BENCHMARK_CAPTURE(common_quotient, one_eighth_exact, "1", "8");
BENCHMARK_CAPTURE(common_quotient, eleven_digits_over_one, "12345678910", "3");
BENCHMARK_CAPTURE(common_quotient, eighteen_digits_over_nine, "987654321987654321", "123456789");
BENCHMARK_CAPTURE(common_quotient, nineteen_digits_over_nineteen, "9999999999999999999",
                  "1234567890123456789");

} // namespace
} // namespace tavrin
