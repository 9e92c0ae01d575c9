#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/binary64_math/argument_classes.h"
#include "tests/binary64_math/oracle.h"

namespace tavrin::testing {

// What a run over one argument class found: the arguments tried, those whose result differs
// from MPFR's (from nearest_f, or from fast_f where it gives one), and those that fast_f leaves
// to the MPFR fallback.
struct ClassTally {
    std::uint64_t arguments = 0;
    std::uint64_t mismatches = 0;
    std::uint64_t fallbacks = 0;
    std::vector<std::string> examples; // the first few mismatches

    void merge(const ClassTally& other) {
        arguments += other.arguments;
        mismatches += other.mismatches;
        fallbacks += other.fallbacks;
        for (const std::string& example : other.examples)
            if (examples.size() < MAX_EXAMPLES)
                examples.push_back(example);
    }
    static constexpr std::size_t MAX_EXAMPLES = 5;
};

inline double reference_result(Oracle& oracle, const MeasuredFunction& function, Operands a) {
    return function.mpfr_unary ? oracle(function.mpfr_unary, a.first)
                               : oracle(function.mpfr_binary, a.first, a.second);
}

inline void check_against_reference(Oracle& oracle, const MeasuredFunction& function, Operands a,
                                    ClassTally& tally) {
    const double expected = reference_result(oracle, function, a);
    const double nearest = function.nearest(a);
    const std::optional<double> fast = function.fast(a);
    ++tally.arguments;
    tally.fallbacks += !fast.has_value();
    if (same(nearest, expected) && (!fast || same(*fast, expected)))
        return;
    ++tally.mismatches;
    if (tally.examples.size() < ClassTally::MAX_EXAMPLES) {
        std::string example = function.name + "(" + hex(a.first);
        if (function.mpfr_binary)
            example += ", " + hex(a.second);
        example += "): " + hex(nearest) + (fast ? " (fast " + hex(*fast) + ")" : std::string()) +
                   " instead of " + hex(expected);
        tally.examples.push_back(example);
    }
}

// count arguments drawn from a random class (seeded: the same arguments on every run and
// platform), or every argument of a fixed list.
inline ClassTally check_class(Oracle& oracle, const MeasuredFunction& function,
                              const ArgumentClass& argument_class, std::uint64_t count,
                              std::uint64_t seed) {
    ClassTally tally;
    if (!argument_class.draw) {
        for (const Operands& a : argument_class.fixed)
            check_against_reference(oracle, function, a, tally);
        return tally;
    }
    Arguments random(seed);
    for (std::uint64_t i = 0; i < count; ++i)
        check_against_reference(oracle, function, argument_class.draw(random), tally);
    return tally;
}

inline ClassTally check_class(const MeasuredFunction& function, const ArgumentClass& argument_class,
                              std::uint64_t count, std::uint64_t seed) {
    Oracle oracle;
    return check_class(oracle, function, argument_class, count, seed);
}

} // namespace tavrin::testing
