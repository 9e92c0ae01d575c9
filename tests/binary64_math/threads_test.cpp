#include <gtest/gtest.h>

#include <latch>
#include <thread>
#include <vector>

#include "tests/binary64_math/reference_check.h"

namespace tavrin {
namespace {

// Several threads start at once, each calling every function on every argument class (the
// tables are built by whichever comes first, the fallback runs in all of them together): each
// gets MPFR's results.
TEST(ConcurrentCalls, EveryThreadGetsMpfrResults) {
    constexpr int THREADS = 6;
    std::vector<testing::ClassTally> tallies(THREADS);
    std::latch start(THREADS);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            std::uint64_t seed = 2520 + 100 * static_cast<std::uint64_t>(t);
            for (const testing::MeasuredFunction& function : testing::measured_functions())
                for (const testing::ArgumentClass& argument_class : function.classes)
                    tallies[static_cast<std::size_t>(t)].merge(
                        testing::check_class(function, argument_class, 1000, seed++));
        });
    for (std::thread& thread : threads)
        thread.join();
    for (const testing::ClassTally& tally : tallies)
        EXPECT_EQ(tally.mismatches, 0u) << ::testing::PrintToString(tally.examples);
}

} // namespace
} // namespace tavrin
