// The library built a second time with every contraction into fused multiply-adds that the
// compiler finds (-ffp-contract=fast on a target with FMA): its results must not change. This
// file itself is built for the baseline target, so that it runs, and skips, on any x86-64
// processor.
#include <gtest/gtest.h>

#include "tests/binary64_math/reference_check.h"

namespace tavrin {
namespace {

constexpr std::uint64_t ARGUMENTS_PER_CLASS = 10000;

class ContractedBuild : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        if (!__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("fma"))
            GTEST_SKIP() << "this processor cannot run the contracted build (no AVX2 and FMA)";
    }
};

TEST_P(ContractedBuild, GivesMpfrResultsOnEveryArgumentClass) {
    for (const testing::MeasuredFunction& function : testing::measured_functions()) {
        if (function.name != GetParam())
            continue;
        std::uint64_t seed = 2501;
        for (const testing::ArgumentClass& argument_class : function.classes) {
            const testing::ClassTally tally =
                testing::check_class(function, argument_class, ARGUMENTS_PER_CLASS, seed++);
            EXPECT_EQ(tally.mismatches, 0u)
                << argument_class.name << ": " << tally.mismatches << " of " << tally.arguments
                << " differ, first " << ::testing::PrintToString(tally.examples);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFunction, ContractedBuild,
                         ::testing::Values("exp", "log", "log2", "pow", "sin", "cos", "atan2",
                                           "hypot"),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace tavrin
