/*
 * Checks that computing through MPFR leaves the caller's exponent range and flags as they were.
 * The fixture installs a distinctive state before each test, the tests compute values and call
 * expect_unchanged after them, and the fixture then puts back the state it found.
 */
#include "binary64_math/mpfr_reference.h"

#include <gtest/gtest.h>

#include "tests/binary64_math/reference_check.h"

namespace tavrin {
namespace {

// A caller's MPFR state: an exponent range of its own and a set of flags, restored afterwards.
class CallerState : public ::testing::Test {
  protected:
    void SetUp() override {
        mpfr_set_emin(-5000);
        mpfr_set_emax(7000);
        mpfr_flags_clear(MPFR_FLAGS_ALL);
        // Two flags are set and the rest clear, so both a lost flag and a newly raised one show up
        // in the comparison.
        mpfr_flags_set(MPFR_FLAGS_NAN | MPFR_FLAGS_DIVBY0);
    }
    void TearDown() override {
        // Widening to the limits first keeps the minimum below the maximum at each step, whatever
        // range was saved.
        mpfr_set_emin(mpfr_get_emin_min());
        mpfr_set_emax(mpfr_get_emax_max());
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
        mpfr_flags_restore(flags_, MPFR_FLAGS_ALL);
    }
    static void expect_unchanged(const std::string& after) {
        EXPECT_EQ(mpfr_get_emin(), -5000) << after;
        EXPECT_EQ(mpfr_get_emax(), 7000) << after;
        EXPECT_EQ(mpfr_flags_save(), MPFR_FLAGS_NAN | MPFR_FLAGS_DIVBY0) << after;
    }

  private:
    // These initialisers run as the fixture is constructed, before SetUp changes anything.
    mpfr_exp_t emin_ = mpfr_get_emin();
    mpfr_exp_t emax_ = mpfr_get_emax();
    mpfr_flags_t flags_ = mpfr_flags_save();
};

TEST_F(CallerState, KeepsItsRangeAndFlagsThroughTheFallback) {
    // exp(-740) is subnormal and inexact, ln(0) an infinity, 2^2000 overflows: each raises
    // flags inside MPFR.
    testing::Oracle oracle;
    EXPECT_EQ(mpfr_nearest(mpfr_exp, -740.0), oracle(mpfr_exp, -740.0));
    expect_unchanged("exp(-740)");
    EXPECT_EQ(nearest_exp(-740.0), oracle(mpfr_exp, -740.0));
    expect_unchanged("nearest_exp(-740)");
    EXPECT_EQ(mpfr_nearest(mpfr_log, 0.0), -HUGE_VAL);
    expect_unchanged("log(0)");
    // 2^2000 fits the caller's maximum exponent of 7000, so the infinity comes from binary64's
    // limit of 2^1024.
    EXPECT_EQ(mpfr_nearest(mpfr_pow, 2.0, 2000.0), HUGE_VAL);
    expect_unchanged("pow(2, 2000)");
    const DoubleDouble sine = precise_double_double(mpfr_sin, 1.0);
    EXPECT_EQ(sine.hi, oracle(mpfr_sin, 1.0));
    expect_unchanged("a table's sin(1)");
}

TEST_F(CallerState, KeepsItsRangeAndFlagsThroughEveryFunction) {
    for (const testing::MeasuredFunction& function : testing::measured_functions())
        for (const testing::ArgumentClass& argument_class : function.classes) {
            std::vector<testing::Operands> arguments = argument_class.fixed;
            // Seeding anew for each class keeps its draws independent of the classes before it.
            testing::Arguments random(2511);
            if (argument_class.draw)
                for (int i = 0; i < 200; ++i)
                    arguments.push_back(argument_class.draw(random));
            for (const testing::Operands& a : arguments)
                static_cast<void>(function.nearest(a));
            expect_unchanged(function.name + " on " + argument_class.name);
        }
}

} // namespace
} // namespace tavrin
