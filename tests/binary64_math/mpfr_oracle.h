#pragma once

#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "binary64_math/decided_rounding.h"

namespace tavrin::testing {

// The correctly rounded binary64 result of an MPFR function, computed here on its own (53 bits,
// binary64's exponent range, subnormalised) as the reference for every primitive.
class Oracle {
  public:
    Oracle() {
        mpfr_inits2(53, x_, y_, result_, static_cast<mpfr_ptr>(nullptr));
        mpfr_init2(precise_, 300);
        mpfr_init2(difference_, 300);
    }
    ~Oracle() {
        mpfr_clears(x_, y_, result_, precise_, difference_, static_cast<mpfr_ptr>(nullptr));
    }
    Oracle(const Oracle&) = delete;
    Oracle& operator=(const Oracle&) = delete;

    double operator()(int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), double x) {
        const Range range;
        mpfr_set_d(x_, x, MPFR_RNDN);
        return finish(f(result_, x_, MPFR_RNDN));
    }
    double operator()(int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t), double x,
                      double y) {
        const Range range;
        mpfr_set_d(x_, x, MPFR_RNDN);
        mpfr_set_d(y_, y, MPFR_RNDN);
        return finish(f(result_, x_, y_, MPFR_RNDN));
    }

    // |approximation - exact| / |exact| for an exact value computed at 300 bits into precise().
    mpfr_ptr precise() { return precise_; }
    double relative_error_of(const DoubleDouble& approximation) {
        mpfr_set_d(difference_, approximation.hi, MPFR_RNDN);
        mpfr_add_d(difference_, difference_, approximation.lo, MPFR_RNDN);
        mpfr_sub(difference_, difference_, precise_, MPFR_RNDN);
        mpfr_div(difference_, difference_, precise_, MPFR_RNDN);
        return std::fabs(mpfr_get_d(difference_, MPFR_RNDN));
    }

  private:
    struct Range {
        mpfr_exp_t emin = mpfr_get_emin();
        mpfr_exp_t emax = mpfr_get_emax();
        Range() {
            mpfr_set_emin(-1073);
            mpfr_set_emax(1024);
        }
        ~Range() {
            mpfr_set_emin(emin);
            mpfr_set_emax(emax);
        }
    };
    double finish(int ternary) {
        ternary = mpfr_check_range(result_, ternary, MPFR_RNDN);
        mpfr_subnormalize(result_, ternary, MPFR_RNDN);
        return mpfr_get_d(result_, MPFR_RNDN);
    }
    mpfr_t x_, y_, result_, precise_, difference_;
};

// Equal as binary64 data: the same bits, or both NaN.
inline bool same(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) ||
           std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

inline std::string hex(double x) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%a", x);
    return buffer;
}

// Seeded arguments, the same on every platform (from the engine's bits, no distribution).
class Arguments {
  public:
    explicit Arguments(std::uint64_t seed) : engine_(seed) {}
    // Any binary64 bit pattern: every exponent equally likely, NaNs and infinities included.
    double any() { return std::bit_cast<double>(engine_()); }
    // Uniform in [low, high).
    double between(double low, double high) {
        const double unit = static_cast<double>(engine_() >> 11) * 0x1p-53;
        return low + (high - low) * unit;
    }
    // |x| with a random significand and an exponent uniform in [low, high), random sign.
    double magnitude_between(int low, int high) {
        const std::uint64_t bits = engine_();
        const int exponent =
            low + static_cast<int>((bits >> 53) % static_cast<unsigned>(high - low));
        const double significand = 1.0 + static_cast<double>(bits & ((1ULL << 52) - 1)) * 0x1p-52;
        const double x = std::ldexp(significand, exponent);
        return (engine_() & 1) ? -x : x;
    }

  private:
    std::mt19937_64 engine_;
};

} // namespace tavrin::testing

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tavrin::testing {

// Every argument gives the oracle's result; the first few differences are reported.
inline void expect_unary_matches(const std::function<double(double)>& ours,
                                 int (*reference)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t),
                                 const std::vector<double>& arguments) {
    Oracle oracle;
    int differences = 0;
    for (const double x : arguments) {
        const double expected = oracle(reference, x);
        const double actual = ours(x);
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
    for (const double x : SPECIAL_OPERANDS)
        for (const double y : SPECIAL_OPERANDS)
            if (special(x) || special(y)) {
                EXPECT_TRUE(same(ours(x, y), standard(x, y)))
                    << hex(x) << ", " << hex(y) << ": " << hex(ours(x, y)) << " instead of "
                    << hex(standard(x, y));
            }
}

} // namespace tavrin::testing
