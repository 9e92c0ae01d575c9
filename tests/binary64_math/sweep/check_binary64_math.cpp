// tavrin-check-binary64-math: every binary64 function against MPFR on many seeded random
// arguments, spread evenly over the random argument classes of each function, and on every
// hard-to-round argument; the mismatches, the MPFR fallback rate per class and the time taken.
// The same arguments on every run for the same count and seed, whatever the number of threads.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/binary64_math/reference_check.h"

namespace {

using tavrin::testing::ArgumentClass;
using tavrin::testing::ClassTally;
using tavrin::testing::MeasuredFunction;

// The most arguments one chunk carries, 65536. It is a constant rather than a share per thread,
// because the cuts between chunks decide their seeds: were it to depend on the number of threads,
// so would the arguments drawn.
constexpr std::uint64_t CHUNK = 1 << 16;

void usage(std::FILE* to) {
    std::fputs("Usage: tavrin-check-binary64-math [--arguments N] [-j THREADS] [--seed S] "
               "[FUNCTION...]\n"
               "Checks each function (exp log log2 pow sin cos atan2 hypot; all by default) "
               "against MPFR on N random\n"
               "arguments (default 1000000) spread over its argument classes, and on its "
               "hard-to-round arguments.\n"
               "Exits with 1 when any result differs.\n",
               to);
}

// One piece of work: count arguments of one class of one function, from their own seed.
struct Chunk {
    // An index into the measured functions and, with argument_class, into the tallies, so a worker
    // needs nothing but the chunk to find both its input and the place for its result.
    std::size_t function = 0;
    std::size_t argument_class = 0;
    std::uint64_t count = 0;
    std::uint64_t seed = 0;
};

// Derives one seed from two numbers. Each xor-shift and each multiplication by an odd constant can
// be undone modulo 2^64, so for the same a, different values of b give different seeds.
std::uint64_t mixed(std::uint64_t a, std::uint64_t b) {
    std::uint64_t z = a * 0x9e3779b97f4a7c15ULL + b;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

} // namespace

// Runs in four stages: read the options, cut the work into chunks, let the workers take them,
// print the tallies. The list of chunks is complete before the first thread starts and is only
// read from then on, so the workers write to just two shared things, next and tallies.
int main(int argc, char** argv) {
    std::uint64_t total = 1000000;
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::uint64_t seed = 25;
    std::vector<std::string> chosen;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // An option that needs a value but stands last matches none of the value branches, and
        // since it begins with '-' it ends in the usage text and exit code 2.
        const bool has_value = i + 1 < argc;
        if (option == "--arguments" && has_value)
            total = std::strtoull(argv[++i], nullptr, 10);
        else if (option == "-j" && has_value)
            threads = std::max(1u, static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10)));
        else if (option == "--seed" && has_value)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else if (option == "--help" || option == "-h") {
            usage(stdout);
            return 0;
        } else if (!option.empty() && option[0] != '-')
            chosen.push_back(option);
        else {
            usage(stderr);
            return 2;
        }
    }

    // The oracle's MPFR calls are safe in threads at once only with MPFR's state per thread.
    if (threads > 1 && !mpfr_buildopt_tls_p()) {
        std::fputs("MPFR keeps its state per process: checking in one thread\n", stderr);
        threads = 1;
    }
    const std::vector<MeasuredFunction>& functions = tavrin::testing::measured_functions();
    // Names are checked before any work is planned. A misspelt one would otherwise select nothing,
    // and a run without mismatches would look like success.
    for (const std::string& name : chosen)
        if (std::none_of(functions.begin(), functions.end(),
                         [&](const MeasuredFunction& f) { return f.name == name; })) {
            std::fprintf(stderr, "unknown function %s\n", name.c_str());
            return 2;
        }
    std::vector<Chunk> chunks;
    std::vector<std::vector<ClassTally>> tallies(functions.size());
    for (std::size_t f = 0; f < functions.size(); ++f) {
        const std::vector<ArgumentClass>& classes = functions[f].classes;
        // Sized before functions that were not chosen are passed over, because the report below
        // indexes the tallies of every function.
        tallies[f].resize(classes.size());
        if (!chosen.empty() &&
            std::find(chosen.begin(), chosen.end(), functions[f].name) == chosen.end())
            continue;
        // The number of classes that draw random arguments. It is a divisor only inside the branch
        // for such a class, where it is at least 1.
        const auto random = static_cast<std::uint64_t>(std::count_if(
            classes.begin(), classes.end(), [](const ArgumentClass& c) { return c.draw; }));
        for (std::size_t c = 0; c < classes.size(); ++c) {
            // A class without a draw takes no share of total: it gets a single chunk with a count
            // of 0.
            if (!classes[c].draw) {
                chunks.push_back({f, c, 0, 0});
                continue;
            }
            const std::uint64_t count = total / random + (c < total % random);
            // A count of 333334 becomes five chunks of 65536 and a last one of 5654; a count of 0
            // gives none. The seed mixes in function and class first, then the chunk number k. f *
            // 64 + c is distinct for each pair as long as a function has at most 64 classes.
            for (std::uint64_t done = 0, k = 0; done < count; done += CHUNK, ++k)
                chunks.push_back(
                    {f, c, std::min(CHUNK, count - done), mixed(mixed(seed, f * 64 + c), k)});
        }
    }

    const auto start = std::chrono::steady_clock::now();
    // Each increment hands out a different index, so no chunk is done twice and a thread that
    // finishes early simply takes more. An index past the end stops the worker.
    std::atomic<std::size_t> next{0};
    std::mutex merging;
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            tavrin::testing::Oracle oracle; // each thread its own
            for (std::size_t i; (i = next++) < chunks.size();) {
                const Chunk& chunk = chunks[i];
                const MeasuredFunction& function = functions[chunk.function];
                const ClassTally tally = tavrin::testing::check_class(
                    oracle, function, function.classes[chunk.argument_class], chunk.count,
                    chunk.seed);
                // Locked only after check_class has returned, so the computing runs in parallel
                // and just the merging waits its turn.
                const std::lock_guard lock(merging);
                tallies[chunk.function][chunk.argument_class].merge(tally);
            }
            mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE); // the oracle's, before the thread ends
        });
    // Once all workers are joined their merges are visible here, and the tallies can be read
    // without the lock.
    for (std::thread& worker : workers)
        worker.join();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::uint64_t arguments = 0;
    std::uint64_t mismatches = 0;
    std::printf("%-6s %-18s %12s %10s %14s\n", "", "class", "arguments", "mismatches",
                "fallback rate");
    for (std::size_t f = 0; f < functions.size(); ++f)
        for (std::size_t c = 0; c < functions[f].classes.size(); ++c) {
            const ClassTally& tally = tallies[f][c];
            // Passes over functions that were not chosen, and keeps the fallback rate below from
            // dividing by zero.
            if (tally.arguments == 0)
                continue;
            arguments += tally.arguments;
            mismatches += tally.mismatches;
            std::printf("%-6s %-18s %12llu %10llu %14.3g\n", functions[f].name.c_str(),
                        functions[f].classes[c].name.c_str(),
                        static_cast<unsigned long long>(tally.arguments),
                        static_cast<unsigned long long>(tally.mismatches),
                        static_cast<double>(tally.fallbacks) /
                            static_cast<double>(tally.arguments));
            for (const std::string& example : tally.examples)
                std::printf("    %s\n", example.c_str());
        }
    // The last figure is the elapsed time multiplied by the threads and divided by the millions of
    // arguments: 30 s on 8 threads for 12 million arguments shows 20 s.
    std::printf("%llu arguments, %llu mismatches, %.1f s on %u threads (%.2f s per million "
                "arguments and thread)\n",
                static_cast<unsigned long long>(arguments),
                static_cast<unsigned long long>(mismatches), seconds, threads,
                seconds * threads / (static_cast<double>(arguments) / 1e6));
    return mismatches == 0 ? 0 : 1;
}
