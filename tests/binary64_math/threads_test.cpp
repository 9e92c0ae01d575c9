/*
 * Checks that the binary64 functions still give the reference results when threads call them at
 * the same moment. One thread first prepares a list of calls for each worker, storing the expected
 * value beside the operands, so the workers do no reference computing of their own. They then only
 * call, compare and note differences, which are judged after all have been joined.
 */
#include <gtest/gtest.h>

#include <mpfr.h>

#include <latch>
#include <thread>
#include <vector>

#include "tests/binary64_math/reference_check.h"

namespace tavrin {
namespace {

struct Call {
    const testing::MeasuredFunction* function;
    testing::Operands operands;
    double expected;
};

// Several threads start at once, each calling every function on arguments of every class (the
// tables are built by whichever comes first, the MPFR fallback runs in all of them together):
// each gets MPFR's results, computed beforehand in this thread.
TEST(ConcurrentCalls, EveryThreadGetsMpfrResults) {
    ASSERT_TRUE(mpfr_buildopt_tls_p()) << "MPFR keeps its state per process, not per thread";
    constexpr int THREADS = 6;
    testing::Oracle oracle;
    std::vector<std::vector<Call>> calls(THREADS);
    for (int t = 0; t < THREADS; ++t) {
        // Seeds 2520 to 2525: each thread draws different arguments, the same on every run, while
        // the fixed ones are common to all.
        testing::Arguments random(2520 + static_cast<std::uint64_t>(t));
        for (const testing::MeasuredFunction& function : testing::measured_functions())
            for (const testing::ArgumentClass& argument_class : function.classes) {
                std::vector<testing::Operands> arguments = argument_class.fixed;
                if (argument_class.draw)
                    for (int i = 0; i < 500; ++i)
                        arguments.push_back(argument_class.draw(random));
                for (const testing::Operands& a : arguments)
                    calls[static_cast<std::size_t>(t)].push_back(
                        {&function, a, testing::reference_result(oracle, function, a)});
            }
    }
    // One list per thread, so the workers can append without a lock.
    std::vector<std::vector<std::string>> differences(THREADS);
    std::latch start(THREADS);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([&, t] {
            // Holds each thread until all six have arrived; otherwise the first could be done with
            // its first calls before the last is created.
            start.arrive_and_wait();
            for (const Call& call : calls[static_cast<std::size_t>(t)]) {
                const double actual = call.function->nearest(call.operands);
                if (!testing::same(actual, call.expected))
                    differences[static_cast<std::size_t>(t)].push_back(
                        call.function->name + "(" + testing::hex(call.operands.first) + ", " +
                        testing::hex(call.operands.second) + "): " + testing::hex(actual));
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    // The streamed message is evaluated only when the expectation fails, so front() is never
    // called on an empty list.
    for (const std::vector<std::string>& found : differences)
        EXPECT_TRUE(found.empty()) << found.size() << " differ, first " << found.front();
}

} // namespace
} // namespace tavrin
