/*
 * Runs a function under test over a list of arguments and reports through GoogleTest where it
 * differs from a reference. The two matchers take their reference from an Oracle, which rounds an
 * MPFR function correctly to binary64; the two specials matchers take theirs from a C function
 * passed in. Both kinds compare with same(), so 0.0 and -0.0 differ while two NaNs match whatever
 * their bits. Failures are non-fatal, so a run goes on to the end of its list.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "tests/binary64_math/oracle.h"
#include "tests/binary64_math/seeded_arguments.h"

namespace tavrin::testing {

// Every argument gives the oracle's result; the first few differences are reported.
inline void expect_unary_matches(const std::function<double(double)>& ours,
                                 int (*reference)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t),
                                 const std::vector<double>& arguments) {
    // One Oracle serves the whole loop, so its MPFR variables are set up once. It holds binary64's
    // exponent range only during its own call, so ours runs under the caller's MPFR state.
    Oracle oracle;
    int differences = 0;
    for (const double x : arguments) {
        const double expected = oracle(reference, x);
        const double actual = ours(x);
        // The counter sits behind the mismatch test, so it grows on differences alone and goes on
        // counting past the tenth: 25 differences give ten messages here and the total of 25
        // below.
        if (!same(actual, expected) && ++differences <= 10)
            ADD_FAILURE() << "argument " << hex(x) << ": " << hex(actual) << " instead of "
                          << hex(expected);
    }
    EXPECT_EQ(differences, 0);
}

inline void expect_binary_matches(const std::function<double(double, double)>& ours,
                                  int (*reference)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t),
                                  const std::vector<std::pair<double, double>>& arguments) {
    Oracle oracle;
    int differences = 0;
    for (const auto& [x, y] : arguments) {
        const double expected = oracle(reference, x, y);
        const double actual = ours(x, y);
        if (!same(actual, expected) && ++differences <= 10)
            ADD_FAILURE() << "arguments " << hex(x) << ", " << hex(y) << ": " << hex(actual)
                          << " instead of " << hex(expected);
    }
    EXPECT_EQ(differences, 0);
}

// The special values that C's function gives (zeros, infinities and NaNs; an operand of
// magnitude 1 too for a binary function).
inline void expect_unary_specials_match(const std::function<double(double)>& ours,
                                        double (*standard)(double)) {
    const double inf = std::numeric_limits<double>::infinity();
    for (const double x : {0.0, -0.0, inf, -inf, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_TRUE(same(ours(x), standard(x)))
            << hex(x) << ": " << hex(ours(x)) << " instead of " << hex(standard(x));
}

// Non-zero values come in even, odd and non-integral kinds because the sign of a power depends on
// them: pow(-0.0, 3.0) is -0.0, but pow(-0.0, 2.0) is 0.0.
inline const std::vector<double> SPECIAL_OPERANDS = {0.0,
                                                     -0.0,
                                                     1.0,
                                                     -1.0,
                                                     2.0,
                                                     -2.0,
                                                     0.5,
                                                     -0.5,
                                                     3.0,
                                                     -3.0,
                                                     1.5,
                                                     -1.5,
                                                     0x1p-1074,
                                                     -0x1p-1074,
                                                     0x1.fffffffffffffp+1023,
                                                     -0x1.fffffffffffffp+1023,
                                                     std::numeric_limits<double>::infinity(),
                                                     -std::numeric_limits<double>::infinity(),
                                                     std::numeric_limits<double>::quiet_NaN()};

inline void expect_binary_specials_match(const std::function<double(double, double)>& ours,
                                         double (*standard)(double, double)) {
    const auto special = [](double v) {
        return !std::isfinite(v) || v == 0.0 || std::fabs(v) == 1.0;
    };
    // Twelve of the 19 operands are ordinary, so 361 - 144 = 217 pairs are compared. A pair such
    // as (3.0, 0.5) is skipped, since a C library need not round it correctly.
    for (const double x : SPECIAL_OPERANDS)
        for (const double y : SPECIAL_OPERANDS)
            if (special(x) || special(y)) {
                EXPECT_TRUE(same(ours(x, y), standard(x, y)))
                    << hex(x) << ", " << hex(y) << ": " << hex(ours(x, y)) << " instead of "
                    << hex(standard(x, y));
            }
}

} // namespace tavrin::testing
