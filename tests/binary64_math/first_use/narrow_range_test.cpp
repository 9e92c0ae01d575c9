// A process whose first call of every function comes with a narrow MPFR exponent range set by
// the caller: the tables built at that first use and every fallback must not depend on it. This
// executable holds this one test alone, so that its first use is really the first.
#include <gtest/gtest.h>

#include "tests/binary64_math/reference_check.h"

namespace tavrin {
namespace {

TEST(NarrowCallerRange, BeforeTheFirstUseOfEveryFunction) {
    mpfr_set_emin(-20);
    mpfr_set_emax(20);
    std::uint64_t seed = 2530;
    for (const testing::MeasuredFunction& function : testing::measured_functions())
        for (const testing::ArgumentClass& argument_class : function.classes) {
            const testing::ClassTally tally =
                testing::check_class(function, argument_class, 5000, seed++);
            EXPECT_EQ(tally.mismatches, 0u)
                << function.name << " on " << argument_class.name << ": " << tally.mismatches
                << " of " << tally.arguments << ", first "
                << ::testing::PrintToString(tally.examples);
            EXPECT_EQ(mpfr_get_emin(), -20);
            EXPECT_EQ(mpfr_get_emax(), 20);
        }
}

} // namespace
} // namespace tavrin
