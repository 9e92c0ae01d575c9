/*
 * Checks the natural and base-2 logarithms against MPFR from several sides: the final results, the
 * fast paths that may decline to answer, the fixed-point step alone, the error bounds of the
 * approximations, and two tables recomputed at 400 bits. Seeded lists from logarithm_arguments and
 * the two hard lists feed the comparisons. ways_here supplies the implementations, reached through
 * the pointers of LogarithmWay, so that one loop body serves them all. Where a test measures an
 * error, it first writes the exact logarithm into oracle.precise() and only then asks
 * relative_error_of.
 */
#include "binary64_math/logarithm.h"

#include "binary64_math/exponential.h"

#include <gtest/gtest.h>

#include <cmath>

#include "binary64_math/logarithm_first_step_table.h"
#include "binary64_math/logarithm_fixed_point.h"
#include "binary64_math/logarithm_table.h"
#include "binary64_math/logarithm_ways.h"
#include "tests/binary64_math/fixed_point_oracle.h"
#include "tests/binary64_math/hard_arguments/log.h"
#include "tests/binary64_math/hard_arguments/log2.h"
#include "tests/binary64_math/mpfr_oracle.h"
#include "tests/binary64_math/ways_here.h"

namespace tavrin {
namespace {

using testing::Arguments;
using testing::expect_unary_matches;

// Gives 101,000 arguments, of which the last 1000 are negated on purpose. Zero, 1 and non-finite
// values are not filtered out here, so a test that cannot take them must skip them itself.
std::vector<double> logarithm_arguments(std::uint64_t seed) {
    Arguments random(seed);
    std::vector<double> arguments;
    for (int i = 0; i < 40000; ++i)
        arguments.push_back(std::fabs(random.any()));
    for (int i = 0; i < 30000; ++i)
        arguments.push_back(random.between(0.5, 2.0));
    // Beside 1 the logarithm is close to 0, so an absolute error that is harmless elsewhere
    // becomes a large relative one. An offset as small as 2^-53 can round away and leave exactly
    // 1.
    for (int i = 0; i < 20000; ++i)
        arguments.push_back(1.0 + random.magnitude_between(-53, -5));
    // The subnormal range, where a double has fewer significant bits and its exponent field no
    // longer gives the exponent.
    for (int i = 0; i < 10000; ++i)
        arguments.push_back(std::fabs(random.magnitude_between(-1074, -1022)));
    for (int i = 0; i < 1000; ++i)
        arguments.push_back(-std::fabs(random.any()));
    return arguments;
}

// Both ways of computing the logarithms that this processor runs, whichever it would choose.
using NamedWay = testing::NamedWay<LogarithmWay>;

std::vector<NamedWay> ways_here() {
    return testing::ways_here(SEPARATE_LOGARITHMS, FUSED_WAY_IF_COMPILED(FUSED_LOGARITHMS));
}

// Each way's fast_* gives its nearest_* result wherever it answers.
void expect_fast_agrees(const NamedWay& way, const std::vector<double>& arguments) {
    // The differences are counted and checked once, so a broken way gives one failure and not
    // thousands. An empty answer is no difference: it only means that the fast path left the
    // argument to a later step.
    int differences = 0;
    for (const double x : arguments) {
        const std::optional<double> ln = way.way->fast_log(x);
        const std::optional<double> log2 = way.way->fast_log2(x);
        // Adds up to 2 for each argument. A plain == would count the NaN results of the negative
        // arguments as differences and would take -0 for +0.
        differences += (ln && !testing::same(*ln, way.way->nearest_log(x))) +
                       (log2 && !testing::same(*log2, way.way->nearest_log2(x)));
    }
    EXPECT_EQ(differences, 0);
}

TEST(NearestLog, RandomArgumentsOverTheWholeRange) {
    const std::vector<double> arguments = logarithm_arguments(1404);
    for (const NamedWay& way : ways_here()) {
        SCOPED_TRACE(way.name);
        expect_unary_matches(way.way->nearest_log, mpfr_log, arguments);
        // This covers log2 as well, but only fast against nearest; the comparison of nearest_log2
        // with MPFR on random arguments is in the NearestLog2 test.
        expect_fast_agrees(way, arguments);
    }
}

TEST(NearestLog, HardToRoundArguments) {
    for (const NamedWay& way : ways_here()) {
        SCOPED_TRACE(way.name);
        expect_unary_matches(way.way->nearest_log, mpfr_log, testing::HARD_LOG_ARGUMENTS);
        expect_unary_matches(way.way->nearest_log2, mpfr_log2, testing::HARD_LOG2_ARGUMENTS);
        // Each list with the other function too: beside 1, both are hard.
        expect_unary_matches(way.way->nearest_log, mpfr_log, testing::HARD_LOG2_ARGUMENTS);
        expect_unary_matches(way.way->nearest_log2, mpfr_log2, testing::HARD_LOG_ARGUMENTS);
        expect_fast_agrees(way, testing::HARD_LOG_ARGUMENTS);
        expect_fast_agrees(way, testing::HARD_LOG2_ARGUMENTS);
    }
}

// The third step alone: it decides every hard argument, and whatever it decides is right.
TEST(FixedPointLog, DecidesTheHardArgumentsAndAgreesWithMpfr) {
    std::vector<double> arguments = testing::HARD_LOG_ARGUMENTS;
    arguments.insert(arguments.end(), testing::HARD_LOG2_ARGUMENTS.begin(),
                     testing::HARD_LOG2_ARGUMENTS.end());
    // Indexes below this are the hard arguments, which must be decided. Those from here on are
    // random, and the step may leave them undecided but must not get them wrong.
    const std::size_t hard = arguments.size();
    // The step is called directly here, without the handling of special cases that comes before
    // it, so only finite positive arguments other than 1 are added. The cap counts from the end of
    // the hard lists and admits at most 20,000.
    for (const double x : logarithm_arguments(1407))
        if (x > 0.0 && std::isfinite(x) && x != 1.0 && arguments.size() < hard + 20000)
            arguments.push_back(x);
    testing::Oracle oracle;
    int undecided = 0;
    int wrong = 0;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const double x = arguments[i];
        int exponent = 0;
        // frexp gives a fraction in [0.5, 1), which is exactly 0.5 for a power of two: 8 is 0.5 *
        // 2^4. This holds for subnormal powers too. The exponent itself is not used.
        const bool power_of_two = std::frexp(x, &exponent) == 0.5;
        using Step = std::optional<double> (*)(double);
        for (const auto& [ours, reference] :
             {std::pair<Step, int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)>{fixed_point_log,
                                                                          mpfr_log},
              std::pair<Step, int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)>{fixed_point_log2,
                                                                          mpfr_log2}}) {
            if (power_of_two && ours == &fixed_point_log2)
                continue; // exact integers, answered before any step
            const std::optional<double> value = ours(x);
            if (!value) {
                // The order of the operands matters: an undecided random argument stops at i <
                // hard and is not counted. The counter goes on past 10, where only the messages
                // stop, so the check after the loop still sees the full number.
                if (i < hard && ++undecided <= 10)
                    ADD_FAILURE() << "undecided: " << testing::hex(x);
            } else if (!testing::same(*value, oracle(reference, x)) && ++wrong <= 10) {
                // Reached for the first ten wrong results only; as above, the counter has already
                // been raised in the condition.
                ADD_FAILURE() << "argument " << testing::hex(x) << ": " << testing::hex(*value);
            }
        }
    }
    EXPECT_EQ(undecided, 0);
    EXPECT_EQ(wrong, 0);
}

TEST(LogarithmTable, HoldsShortReductionsAndTheNearestValuesOfMpfr) {
    mpfr_t v, rest;
    // The list of variables is variadic and ends at a null pointer, which must have the type
    // mpfr_ptr; mpfr_clears below needs the same ending.
    mpfr_inits2(400, v, rest, static_cast<mpfr_ptr>(nullptr));
    for (std::size_t i = 0; i < LOGARITHM_REDUCTIONS.size(); ++i) {
        // Scaling by 2^(19 - ilogb(c)) brings c into [2^19, 2^20), where being a whole number
        // means having at most 20 significant bits. For example, c = 0.75 has ilogb -1 and becomes
        // 0.75 * 2^20 = 786432.
        const LogarithmReduction& r = LOGARITHM_REDUCTIONS[i];
        // c has at most 20 significant bits, and is 1 around m = 1.
        EXPECT_EQ(std::ldexp(r.c, 19 - std::ilogb(r.c)),
                  std::floor(std::ldexp(r.c, 19 - std::ilogb(r.c))))
            << i;
        if (i == 0 || i + 1 == LOGARITHM_REDUCTIONS.size()) {
            EXPECT_EQ(r.c, 1.0);
        }
        mpfr_set_d(v, r.c, MPFR_RNDN);
        mpfr_log(v, v, MPFR_RNDN);
        // For c = 1 this turns +0 into -0. EXPECT_EQ compares with ==, so either zero in the table
        // passes.
        mpfr_neg(v, v, MPFR_RNDN);
        EXPECT_EQ(r.minus_log.hi, mpfr_get_d(v, MPFR_RNDN)) << i;
        // Exact: hi holds the leading bits of v, and what remains fits easily in 400 bits. So lo
        // is rounded once, from the true remainder.
        mpfr_sub_d(rest, v, r.minus_log.hi, MPFR_RNDN);
        EXPECT_EQ(r.minus_log.lo, mpfr_get_d(rest, MPFR_RNDN)) << i;
        EXPECT_EQ(r.minus_log_fixed.limbs, testing::fixed_floor_of(v).limbs) << i;
    }
    mpfr_clears(v, rest, static_cast<mpfr_ptr>(nullptr));
}

// The first step's table: each m * c - 1 exact (c of 8 bits, |t| < 2^-7) and below |ln c| (the
// first step's sums are then exact), and the parts of -ln c and -log2 c as MPFR gives them.
TEST(ShortLogarithmTable, HoldsExactReductionsAndTheNearestPartsOfMpfr) {
    mpfr_t v, part;
    mpfr_inits2(400, v, part, static_cast<mpfr_ptr>(nullptr));
    double largest_t = 0.0;     // where c != 1
    double largest_ratio = 0.0; // of |t| to |ln c|
    double smallest_log = 1.0;  // |ln c| where c != 1
    for (std::size_t i = 0; i < SHORT_LOGARITHM_REDUCTIONS.size(); ++i) {
        const ShortLogarithmReduction& r = SHORT_LOGARITHM_REDUCTIONS[i];
        const bool halved = static_cast<int>(i) >= FIRST_HALVED_INTERVAL;
        // The grid on which c must lie to have 8 bits. In the halved intervals c may reach up to
        // 2, and c < 2 on a grid of 2^-7 is a whole number below 256; elsewhere c is at most about
        // 1, which allows the finer grid.
        const double quantum = halved ? 0x1p-7 : 0x1p-8;
        EXPECT_EQ(r.c / quantum, std::floor(r.c / quantum)) << i;
        EXPECT_LT(r.c, 2.0) << i;
        // The interval of m, its end excluded; both products with c are exact.
        const double start = (1.0 + static_cast<double>(i) / 128.0) / (halved ? 2.0 : 1.0);
        const double end = start + (halved ? 0x1p-8 : 0x1p-7);
        // m * c - 1 is linear in m, so its largest size over the interval is at one of the ends.
        const double t = std::max(std::fabs(start * r.c - 1.0), std::fabs(end * r.c - 1.0));
        // With c = 1, entry 0 covers [1, 1 + 2^-7] and its t is exactly 2^-7, reached at the
        // excluded end. That is why this check allows equality while the one for the other
        // entries, after the loop, does not.
        if (i == 0 || i + 1 == SHORT_LOGARITHM_REDUCTIONS.size()) {
            EXPECT_EQ(r.c, 1.0);
            EXPECT_LE(t, 0x1p-7);
        }
        for (const bool binary : {false, true}) {
            mpfr_set_d(v, r.c, MPFR_RNDN);
            binary ? mpfr_log2(v, v, MPFR_RNDN) : mpfr_log(v, v, MPFR_RNDN);
            mpfr_neg(v, v, MPFR_RNDN);
            // Entries with c = 1 are left out because ln c is 0 there and the ratio would divide
            // by it.
            if (!binary && r.c != 1.0) {
                largest_t = std::max(largest_t, t);
                largest_ratio = std::max(largest_ratio, t / std::fabs(mpfr_get_d(v, MPFR_RNDN)));
                smallest_log = std::min(smallest_log, std::fabs(mpfr_get_d(v, MPFR_RNDN)));
            }
            const DoubleDouble& parts = binary ? r.minus_log2 : r.minus_ln;
            // hi is not the nearest double but the nearest multiple of 2^-42: scale up, round to
            // an integer, scale back. This keeps its low bits free for the sums of the first step,
            // and leaves lo to hold up to 2^-43.
            mpfr_mul_2si(part, v, 42, MPFR_RNDN);
            mpfr_rint(part, part, MPFR_RNDN);
            mpfr_mul_2si(part, part, -42, MPFR_RNDN);
            EXPECT_EQ(parts.hi, mpfr_get_d(part, MPFR_RNDN)) << i << (binary ? " log2" : " ln");
            mpfr_sub(part, v, part, MPFR_RNDN);
            EXPECT_EQ(parts.lo, mpfr_get_d(part, MPFR_RNDN)) << i << (binary ? " log2" : " ln");
        }
    }
    EXPECT_LT(largest_t, 0x1p-7);
    // |ln c| is thus more than 1.94 times |t|, so adding t to -ln c cannot cancel more than about
    // 52% of it.
    EXPECT_LT(largest_ratio, 1.0 / 1.94);
    // The limit lies slightly below 2^-7 because ln(1 + 2^-7) is about 2^-7.0056.
    EXPECT_GT(smallest_log, std::exp2(-7.01));
    mpfr_clears(v, part, static_cast<mpfr_ptr>(nullptr));
}

// Each way's first step inside its bound: random arguments, and every interval's two ends (its
// largest |t|, where the polynomial errs most, and for e = 0 the smallest |s| beside |ln c|), at
// the exponents 0, +-1 (the halved intervals), large ones and subnormals; next to 1, where the
// sums are smallest.
TEST(FirstLogSteps, StayInsideTheirErrorBounds) {
    Arguments random(1408);
    std::vector<double> arguments;
    for (int i = 0; i < 40000; ++i) {
        const double x = std::fabs(i % 4 == 0   ? random.any()
                                   : i % 4 == 1 ? 1.0 + random.magnitude_between(-52, -6)
                                   : i % 4 == 2 ? random.between(0.6, 1.5)
                                                : random.between(0.0, 1000.0));
        // 1 is left out since its logarithm is 0, against which no relative error can be formed.
        if (x > 0.0 && std::isfinite(x) && x != 1.0)
            arguments.push_back(x);
    }
    for (int i = 0; i < LOGARITHM_INTERVALS; ++i) {
        const double start = 1.0 + i / 128.0;
        // The second value is the last double of the interval, as doubles in [1, 2) are 2^-52
        // apart. At k = -1040 the product is subnormal and rounds to the start of the next
        // interval.
        for (const double m : {start, start + 0x1p-7 - 0x1p-52})
            for (const int k : {0, 1, -1, 1000, -1000, -1040})
                if (m * std::ldexp(1.0, k) != 1.0)
                    arguments.push_back(m * std::ldexp(1.0, k));
    }
    for (const double x :
         {1.0 - 0x1p-53, 1.0 + 0x1p-52, 1.0 - 0x1p-8, 1.0 + 0x1p-7 - 0x1p-52, 0x1p-1022,
          0x1.fffffffffffffp-1023, 0x1p-1074, 0x1.fffffffffffffp+1023, 0x1.6a09e667f3bcdp-1})
        arguments.push_back(x);
    testing::Oracle oracle;
    for (const NamedWay& way : ways_here()) {
        double largest_ratio = 0.0; // of the error to the bound
        for (const double x : arguments) {
            for (const bool binary : {false, true}) {
                mpfr_set_d(oracle.precise(), x, MPFR_RNDN);
                binary ? mpfr_log2(oracle.precise(), oracle.precise(), MPFR_RNDN)
                       : mpfr_log(oracle.precise(), oracle.precise(), MPFR_RNDN);
                const FirstLogStep step =
                    binary ? way.way->first_log2_step(x) : way.way->first_log_step(x);
                // The step promises an absolute error, while the oracle measures a relative one,
                // so the latter is multiplied by the size of the value.
                const double error =
                    oracle.relative_error_of(step.value) * std::fabs(step.value.hi + step.value.lo);
                largest_ratio = std::max(largest_ratio, error / step.absolute_error);
            }
        }
        EXPECT_LT(largest_ratio, 1.0) << way.name;
    }
}

// MPFR is for what even the third step cannot decide: never on the ranges the calculator meets,
// on subnormals, special values or random bit patterns.
TEST(FastLog, AnswersWithoutMpfrOnEveryArgumentClass) {
    for (const NamedWay& way : ways_here()) {
        // Created inside the loop, so that each way meets the same arguments.
        Arguments random(1409);
        int undecided = 0;
        const auto count = [&](double x) {
            undecided += !way.way->fast_log(x).has_value() + !way.way->fast_log2(x).has_value();
        };
        for (int i = 0; i < 20000; ++i) {
            for (const double x :
                 {random.between(0.0, 1000.0), random.any(),
                  std::fabs(random.magnitude_between(-1074, -1022)), -random.between(0.0, 1.0)})
                count(x);
        }
        const double inf = std::numeric_limits<double>::infinity();
        for (const double x : {0.0, -0.0, inf, -inf, std::numeric_limits<double>::quiet_NaN(), 1.0})
            count(x);
        EXPECT_EQ(undecided, 0) << way.name;
    }
}

// No step before MPFR's own borrows MPFR's state: a caller's narrow exponent range, set before
// the first call of the process, changes no result, and the fast paths leave MPFR's flags alone.
TEST(FastLogAndExp, IgnoreTheCallersMpfrState) {
    // Built before the exponent range is narrowed, as are the saved limits, which must be read
    // before they are overwritten.
    const std::vector<double> arguments = logarithm_arguments(1410);
    std::vector<double> ln, log2, exp;
    const mpfr_exp_t emin = mpfr_get_emin();
    const mpfr_exp_t emax = mpfr_get_emax();
    mpfr_set_emin(-20);
    mpfr_set_emax(20);
    mpfr_clear_flags();
    for (const double x : arguments) {
        // Results are only stored in this loop. The oracle uses MPFR itself, so comparing here
        // would raise flags and compute within the narrow range. An empty answer is stored as
        // -1.0, to show up as a difference below.
        ln.push_back(fast_log(x).value_or(-1.0));
        log2.push_back(fast_log2(x).value_or(-1.0));
        // The remainder keeps exp inside the normal range: exp(700) is about 1e304, and exp(-700)
        // about 1e-304.
        exp.push_back(fast_exp(std::fmod(x, 700.0)).value_or(-1.0));
    }
    // Read before the oracle runs, since any inexact MPFR operation raises a flag.
    const unsigned flags = mpfr_flags_save();
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
    EXPECT_EQ(flags, 0U);
    testing::Oracle oracle;
    int differences = 0;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const double x = arguments[i];
        differences += !testing::same(ln[i], oracle(mpfr_log, x)) +
                       !testing::same(log2[i], oracle(mpfr_log2, x)) +
                       !testing::same(exp[i], oracle(mpfr_exp, std::fmod(x, 700.0)));
    }
    EXPECT_EQ(differences, 0);
}

TEST(NearestLog, SpecialValuesAsInC) {
    for (const NamedWay& way : ways_here()) {
        SCOPED_TRACE(way.name);
        const LogarithmWay& w = *way.way;
        testing::expect_unary_specials_match(w.nearest_log, [](double x) { return std::log(x); });
        EXPECT_TRUE(std::isnan(w.nearest_log(-1.0)));
        // The negative number closest to zero must still give NaN; treated as zero it would give
        // -infinity.
        EXPECT_TRUE(std::isnan(w.nearest_log(-0x1p-1074)));
        // 1 goes through the first step, which must give +0 with no MPFR.
        EXPECT_TRUE(testing::same(w.nearest_log(1.0), 0.0));
        // The fallback is a wrong value on purpose, so an empty answer fails the check. The NaN
        // check at the end uses 0.0 for the same reason.
        EXPECT_TRUE(testing::same(w.fast_log(1.0).value_or(-1.0), 0.0));
        EXPECT_TRUE(testing::same(w.nearest_log2(1.0), 0.0));
        EXPECT_TRUE(testing::same(w.fast_log2(1.0).value_or(-1.0), 0.0));
    }
    // And the functions this processor runs.
    EXPECT_TRUE(testing::same(nearest_log(1.0), 0.0));
    EXPECT_TRUE(testing::same(nearest_log2(1.0), 0.0));
    EXPECT_TRUE(std::isnan(fast_log(-1.0).value_or(0.0)));
}

TEST(NearestLog2, RandomArgumentsAndPowersOfTwo) {
    // To the random list come all 2098 powers of two that binary64 holds, subnormal ones included,
    // whose logarithm is exactly the integer k.
    std::vector<double> arguments = logarithm_arguments(1405);
    for (int k = -1074; k <= 1023; ++k)
        arguments.push_back(std::ldexp(1.0, k));
    for (const NamedWay& way : ways_here()) {
        SCOPED_TRACE(way.name);
        expect_unary_matches(way.way->nearest_log2, mpfr_log2, arguments);
        testing::expect_unary_specials_match(way.way->nearest_log2,
                                             [](double x) { return std::log2(x); });
    }
}

TEST(LogApproximation, StaysWellInsideItsErrorBound) {
    Arguments random(1406);
    testing::Oracle oracle;
    double largest = 0.0;
    for (int i = 0; i < 20000; ++i) {
        double x = std::fabs(i % 2 ? random.any() : 1.0 + random.magnitude_between(-52, 0));
        // Written as a negated condition so that NaN is skipped too, since NaN > 0.0 is false.
        if (!(x > 0.0 && std::isfinite(x)) || x == 1.0)
            continue;
        mpfr_set_d(oracle.precise(), x, MPFR_RNDN);
        mpfr_log(oracle.precise(), oracle.precise(), MPFR_RNDN);
        largest = std::max(largest, oracle.relative_error_of(log_approximation(x).value));
    }
    // Asks for an error below 2^-93, which is 256 times smaller than 2^-85. A failure prints the
    // base-2 logarithm of the largest error seen.
    EXPECT_LT(largest, 0x1p-8 * 0x1p-85) << std::log2(largest);
}

} // namespace
} // namespace tavrin
