/*
 * Times the calculator's value operations one by one: arithmetic, powers, square roots, result
 * texts, decimal quotients and conversions to binary64. Small runner functions hold the timed
 * loops, and the captured benchmarks pass them an operation and its operands. Operands range from
 * a few digits to millions of bits, and some are chosen so that the operation is refused, which
 * makes the refusal the thing measured. Shared operands are namespace constants, built in order of
 * definition before main runs, so a constant must stand below those it uses.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "calculator/values/arithmetic.h"
#include "calculator/values/decimal_quotient.h"
#include "calculator/values/exact_size_limit.h"
#include "calculator/values/failures.h"
#include "calculator/values/rational_from_numeral.h"
#include "calculator/values/result_text.h"
#include "calculator/values/square_root.h"
#include "calculator/values/to_binary64.h"

namespace tavrin {
namespace {

using BinaryOperation = Value (*)(const Value&, const Value&, WorkBudget&);

// The result has k + 1 digits, so ten_to(4299) is the smallest integer of 4300 digits and
// ten_to(4300) - 1 the largest.
mpz_class ten_to(unsigned long k) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, k);
    return p;
}

mpz_class two_to(unsigned long k) {
    return mpz_class(1) << k;
}

// A number of `bits` bits with scattered set bits, odd, so that gcds and quotients do real work.
mpz_class pattern(unsigned long bits, unsigned long seed) {
    // The generator is created and seeded anew on each call, so the same bits and seed give the
    // same number in every run and timings stay comparable.
    gmp_randclass random(gmp_randinit_default);
    random.seed(seed);
    mpz_class n = random.get_z_bits(bits);
    // get_z_bits may return a number with leading zero bits; setting the top bit makes the length
    // exactly `bits`, which must be at least 1.
    mpz_setbit(n.get_mpz_t(), bits - 1);
    mpz_setbit(n.get_mpz_t(), 0);
    return n;
}

// Both kinds of failure are caught within the iteration, so one runner serves operations that
// succeed and those that are refused. For a refused one the time includes throwing and catching.
void run_binary(benchmark::State& state, BinaryOperation operation, const Value& a,
                const Value& b) {
    for (auto _ : state) {
        try {
            // Charges add up in a budget, so a shared one would in time refuse an operation that
            // fits on its own.
            WorkBudget budget;
            benchmark::DoNotOptimize(operation(a, b, budget));
        } catch (const GeneralFailure&) {
        } catch (const ZeroDivisionFailure&) {
        }
    }
}

// Small operands: each operation and each pairing of kinds that selects its own arithmetic.
const Value SMALL_INTEGER = mpz_class(123456789);
// The signs differ, the case where flooring and truncating part: 123456789 / -1234 is about
// -100046.02, which floors to -100047.
const Value SMALL_DIVISOR = mpz_class(-1234);
const Value SMALL_RATIONAL = mpq_class(15, 7);
const Value SMALL_FLOATING = 3.25;
const Value SMALL_COMPLEX = Complex{1.5, -2.5};

// The operation's name serves both as the function to call and, pasted to a suffix, as the row's
// name. The last line has no semicolon, so each use supplies it.
#define SMALL_BENCHMARKS(operation, divisor_rational)                                              \
    BENCHMARK_CAPTURE(run_binary, operation##_integers, operation, SMALL_INTEGER, SMALL_DIVISOR);  \
    BENCHMARK_CAPTURE(run_binary, operation##_rationals, operation, SMALL_RATIONAL,                \
                      divisor_rational);                                                           \
    BENCHMARK_CAPTURE(run_binary, operation##_floating, operation, SMALL_FLOATING, SMALL_INTEGER); \
    BENCHMARK_CAPTURE(run_binary, operation##_complex, operation, SMALL_COMPLEX, SMALL_COMPLEX)

const Value SMALL_RATIONAL_DIVISOR = mpq_class(-3, 11);
SMALL_BENCHMARKS(add, SMALL_RATIONAL_DIVISOR);
SMALL_BENCHMARKS(multiply, SMALL_RATIONAL_DIVISOR);
SMALL_BENCHMARKS(divide, SMALL_RATIONAL_DIVISOR);
SMALL_BENCHMARKS(floor_divide, SMALL_RATIONAL_DIVISOR);
SMALL_BENCHMARKS(remainder, SMALL_RATIONAL_DIVISOR);

const Value SMALL_EXPONENT = mpz_class(37);
BENCHMARK_CAPTURE(run_binary, power_integers, power, Value{mpz_class(3)}, SMALL_EXPONENT);
// A negative exponent swaps the parts: (15/7)^-37 is (7/15)^37.
BENCHMARK_CAPTURE(run_binary, power_rational_negative, power, SMALL_RATIONAL,
                  Value{mpz_class(-37)});
BENCHMARK_CAPTURE(run_binary, power_floating, power, SMALL_FLOATING, Value{2.5});
// The square root of -8 is not real, so a floating base and exponent lead to a complex result
// here.
BENCHMARK_CAPTURE(run_binary, power_negative_base_complex, power, Value{-8.0}, Value{0.5});
BENCHMARK_CAPTURE(run_binary, power_complex_squaring, power, SMALL_COMPLEX, Value{mpz_class(99)});
BENCHMARK_CAPTURE(run_binary, power_complex_polar, power, SMALL_COMPLEX, SMALL_COMPLEX);

// Only GeneralFailure is caught: a text that is refused is timed like one that is produced.
void result_text_of(benchmark::State& state, const Value& value) {
    for (auto _ : state) {
        try {
            WorkBudget budget;
            benchmark::DoNotOptimize(result_text(value, budget));
        } catch (const GeneralFailure&) {
        }
    }
}
BENCHMARK_CAPTURE(result_text_of, integer, SMALL_INTEGER);
BENCHMARK_CAPTURE(result_text_of, rational_one_third, Value{mpq_class(1, 3)});
BENCHMARK_CAPTURE(result_text_of, floating, Value{0.1});
BENCHMARK_CAPTURE(result_text_of, complex, SMALL_COMPLEX);

void rational_from_a_numeral(benchmark::State& state) {
    for (auto _ : state) {
        WorkBudget budget;
        benchmark::DoNotOptimize(rational_from_numeral("3.141592653589793", budget));
    }
}
BENCHMARK(rational_from_a_numeral);

void rational_from_the_longest_numeral(benchmark::State& state) {
    // 4300 digits on each side of the point: as a fraction, an integer of 8600 digits over 10^4300
    // before any reduction. With no catch in the loop, the numeral has to be accepted, or the
    // escaping failure would end the program.
    const std::string numeral = std::string(4300, '7') + "." + std::string(4300, '3');
    for (auto _ : state) {
        WorkBudget budget;
        benchmark::DoNotOptimize(rational_from_numeral(numeral, budget));
    }
}
BENCHMARK(rational_from_the_longest_numeral);

void square_root_of_an_integer(benchmark::State& state) {
    const Value two = mpz_class(2);
    for (auto _ : state) {
        WorkBudget budget;
        benchmark::DoNotOptimize(square_root(two, budget));
    }
}
BENCHMARK(square_root_of_an_integer);

// Big operands.
const Value DIGITS_4300 = mpz_class(ten_to(4300) - 1);
BENCHMARK_CAPTURE(run_binary, multiply_4300_digit_integers, multiply, DIGITS_4300, DIGITS_4300);
BENCHMARK_CAPTURE(result_text_of, ten_to_4299, Value{ten_to(4299)});
// One digit more than the row above: 10^4300 has 4301 digits.
BENCHMARK_CAPTURE(result_text_of, ten_to_4300_refused, Value{ten_to(4300)});
// mpq_class does not reduce the two parts it is given; 1 / 2^100 is in lowest terms already.
BENCHMARK_CAPTURE(result_text_of, half_to_100, Value{mpq_class(mpz_class(1), two_to(100))});
BENCHMARK_CAPTURE(result_text_of, ten_to_4300_rational, Value{mpq_class(ten_to(4300))});

void decimal_quotient_of(benchmark::State& state, const mpz_class& n, const mpz_class& d) {
    for (auto _ : state) {
        WorkBudget budget;
        benchmark::DoNotOptimize(decimal_quotient(n, d, budget));
    }
}
BENCHMARK_CAPTURE(decimal_quotient_of, two_to_minus_100, mpz_class(1), two_to(100));
// The captured operands are built when the runner is called, before its loop, so generating them
// is not timed.
BENCHMARK_CAPTURE(decimal_quotient_of, parts_of_2_to_23_bits, pattern(1 << 23, 1),
                  pattern(1 << 23, 2))
    ->Unit(benchmark::kMillisecond);
// The quotient is about 2.3E-1000010.
BENCHMARK_CAPTURE(decimal_quotient_of, subnormal, mpz_class(7), mpz_class(3 * ten_to(1000010)))
    ->Unit(benchmark::kMillisecond);

// 9^9 = 387420489, so 9 to this power would have about 370 million digits.
const Value NINE_TO_NINE = mpz_class(387420489);
BENCHMARK_CAPTURE(run_binary, nine_to_nine_to_nine_refused, power, Value{mpz_class(9)},
                  NINE_TO_NINE);
BENCHMARK_CAPTURE(run_binary, one_to_a_googol, power, Value{mpz_class(1)}, Value{ten_to(100)});
BENCHMARK_CAPTURE(run_binary, two_to_2_to_21, power, Value{mpz_class(2)}, Value{mpz_class(1 << 21)})
    ->Unit(benchmark::kMillisecond);
// 3^5000000 has about 7.9 million bits; the exponent of ten million below would double that.
BENCHMARK_CAPTURE(run_binary, three_to_the_largest_allowed, power, Value{mpz_class(3)},
                  Value{mpz_class(5'000'000)})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_binary, three_to_ten_million_refused, power, Value{mpz_class(3)},
                  Value{mpz_class(10'000'000)});

// The largest exact operations the work budget lets through, and some just beyond it.
const Value BITS_2_TO_22_A = pattern(1 << 22, 4);
// The seed differs from that of the operand above: with equal seeds the two numbers would be the
// same, and their quotient simply 1.
const Value BITS_2_TO_22_B = pattern(1 << 22, 5);
const Value BITS_2_TO_21 = pattern(1 << 21, 6);
BENCHMARK_CAPTURE(run_binary, multiply_integers_of_2_to_22_bits, multiply, BITS_2_TO_22_A,
                  BITS_2_TO_22_B)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_binary, multiply_integers_of_2_to_23_bits_refused, multiply,
                  Value{pattern(1 << 23, 4)}, Value{pattern(1 << 23, 5)});
BENCHMARK_CAPTURE(run_binary, divide_integers_of_2_to_22_bits, divide, BITS_2_TO_22_A,
                  BITS_2_TO_22_B)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_binary, floor_divide_2_to_22_by_2_to_21_bits, floor_divide, BITS_2_TO_22_A,
                  BITS_2_TO_21)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_binary, floor_divide_at_the_size_limit_refused, floor_divide,
                  Value{pattern(MAX_EXACT_BITS, 6)}, Value{pattern(MAX_EXACT_BITS / 2, 5)});

// Rationals whose parts have 2^17 bits, about the largest whose sums, products and quotients the
// budget lets through, and parts of 2^21 bits, which are refused.
mpq_class random_rational(unsigned long bits, unsigned long seed) {
    // The offset keeps numerator and denominator apart, since one seed for both would give the
    // value 1. Seeds that differ by 1000 would make one rational's denominator another's
    // numerator.
    mpq_class q(pattern(bits, seed), pattern(bits, seed + 1000));
    // GMP's rational arithmetic expects lowest terms and the constructor does not reduce. Dividing
    // out a common factor can leave the parts slightly shorter than `bits`.
    q.canonicalize();
    return q;
}
const Value RATIONAL_A = random_rational(1 << 17, 7);
const Value RATIONAL_B = random_rational(1 << 17, 8);
// These constants are generated and reduced at every start of the program, even when a filter
// leaves out the benchmarks that use them.
const Value LARGE_RATIONAL_A = random_rational(1 << 21, 7);
const Value LARGE_RATIONAL_B = random_rational(1 << 21, 8);
BENCHMARK_CAPTURE(run_binary, add_rationals_of_2_to_17_bit_parts, add, RATIONAL_A, RATIONAL_B)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_binary, multiply_rationals_of_2_to_17_bit_parts, multiply, RATIONAL_A,
                  RATIONAL_B)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_binary, divide_rationals_of_2_to_17_bit_parts, divide, RATIONAL_A, RATIONAL_B)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_binary, remainder_rationals_of_2_to_17_bit_parts, remainder, RATIONAL_A,
                  RATIONAL_B)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_binary, add_rationals_of_2_to_21_bit_parts_refused, add, LARGE_RATIONAL_A,
                  LARGE_RATIONAL_B);
BENCHMARK_CAPTURE(run_binary, multiply_rationals_of_2_to_21_bit_parts_refused, multiply,
                  LARGE_RATIONAL_A, LARGE_RATIONAL_B);

void to_binary64_of(benchmark::State& state, const Value& value) {
    for (auto _ : state) {
        try {
            WorkBudget budget;
            benchmark::DoNotOptimize(to_binary64(value, budget));
        } catch (const GeneralFailure&) {
        }
    }
}
BENCHMARK_CAPTURE(to_binary64_of, integer_of_2_to_24_bits_refused,
                  Value{pattern(MAX_EXACT_BITS, 9)});
// Both parts are far beyond the binary64 range, but their top bits are set at the same length, so
// the quotient lies between 1/2 and 2.
BENCHMARK_CAPTURE(to_binary64_of, rational_of_2_to_21_bit_parts, LARGE_RATIONAL_A)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrin
