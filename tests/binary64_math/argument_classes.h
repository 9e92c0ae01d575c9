/*
 * Lists the correctly rounded functions to be measured, each with its fast path, the platform's
 * version, the MPFR reference and the kinds of arguments to try. Every implementation is wrapped
 * to take the same Operands, so a caller can loop over the table without knowing how many
 * parameters a function has. Random classes draw their operands from an Arguments generator that
 * the caller passes in, while hard cases come from fixed lists. The table is built on the first
 * call of measured_functions and shared from then on.
 */
#pragma once

#include <mpfr.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "binary64_math/argument.h"
#include "binary64_math/exponential.h"
#include "binary64_math/logarithm.h"
#include "binary64_math/modulus.h"
#include "binary64_math/power.h"
#include "binary64_math/sine_cosine.h"
#include "tests/binary64_math/hard_arguments/atan2.h"
#include "tests/binary64_math/hard_arguments/cos.h"
#include "tests/binary64_math/hard_arguments/exp.h"
#include "tests/binary64_math/hard_arguments/hypot.h"
#include "tests/binary64_math/hard_arguments/log.h"
#include "tests/binary64_math/hard_arguments/log2.h"
#include "tests/binary64_math/hard_arguments/pow.h"
#include "tests/binary64_math/hard_arguments/sin.h"
#include "tests/binary64_math/seeded_arguments.h"

namespace tavrin::testing {

// The arguments of one call, in the order of the function's parameters (atan2: y, then x); a
// unary function reads only the first.
struct Operands {
    double first = 0.0;
    double second = 0.0;
};

// A class of arguments that behave alike for a function: drawn at random, or a fixed list.
struct ArgumentClass {
    std::string name;
    // A plain function pointer, so the lambdas given here cannot capture; what varies between
    // draws comes from the generator passed in.
    Operands (*draw)(Arguments&) = nullptr; // null for a fixed list
    // Read when draw is null; the random classes leave it empty.
    std::vector<Operands> fixed;
};

// One correctly rounded function with its fast path, the platform's function (to compare speeds,
// never for a digit of a result), the MPFR function it must agree with, and its argument classes.
struct MeasuredFunction {
    std::string name;
    double (*nearest)(Operands);
    // An empty result means that the fast path gave no answer for these operands, so test it
    // before reading the value.
    std::optional<double> (*fast)(Operands);
    double (*platform)(Operands);
    // Exactly one of the two MPFR pointers is set in each entry, and it tells whether the function
    // takes one operand or two.
    int (*mpfr_unary)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t) = nullptr;
    int (*mpfr_binary)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t) = nullptr;
    std::vector<ArgumentClass> classes;
};

namespace argument_class_detail {

// Draws again until the value is neither infinite nor NaN, so the number of draws taken from the
// generator can vary.
inline double finite(Arguments& random) {
    for (;;)
        if (const double x = random.any(); std::isfinite(x))
            return x;
}

inline std::vector<Operands> unary_list(const std::vector<double>& arguments) {
    std::vector<Operands> list;
    for (const double x : arguments)
        list.push_back({x, 0.0});
    return list;
}

// Keeps the order within each pair, which matters for pow (base, exponent) and atan2 (y, x).
inline std::vector<Operands> binary_list(const std::vector<std::pair<double, double>>& arguments) {
    std::vector<Operands> list;
    for (const auto& [first, second] : arguments)
        list.push_back({first, second});
    return list;
}

inline ArgumentClass random_bits() {
    // Draws two values even for unary functions, which ignore the second. Braces evaluate from
    // left to right, so the first operand is drawn first and a given generator state yields the
    // same pair.
    return {"random_bits", [](Arguments& r) { return Operands{finite(r), finite(r)}; }, {}};
}

inline ArgumentClass logarithm_typical() {
    return {"typical", [](Arguments& r) { return Operands{r.between(0.0, 1000.0), 0.0}; }, {}};
}

inline ArgumentClass trigonometric_typical() {
    // Both signs, and more than one full turn each way, as 10 is above 2 pi (about 6.28).
    return {"typical", [](Arguments& r) { return Operands{r.between(-10.0, 10.0), 0.0}; }, {}};
}

inline ArgumentClass trigonometric_large() {
    return {"from_2^19",
            [](Arguments& r) {
                // The bounds are exponents of two: magnitudes run from 2^19 up to 2^1024, just
                // past the largest finite double.
                return Operands{r.magnitude_between(19, 1024), 0.0};
            },
            {}};
}

inline ArgumentClass point_typical() {
    return {"typical",
            [](Arguments& r) {
                return Operands{r.between(-100.0, 100.0), r.between(-100.0, 100.0)};
            },
            {}};
}

} // namespace argument_class_detail

// The eight functions, each with the classes: the typical range the calculator meets, random
// finite bit patterns, the borders where a function overflows, underflows or reduces its argument
// differently, and the hard-to-round arguments.
inline const std::vector<MeasuredFunction>& measured_functions() {
    using namespace argument_class_detail;
    // Built once, on the first call, and kept until the program ends, so references to it stay
    // valid. The entries are filled by position: their values must follow the field order of
    // MeasuredFunction, with nullptr holding the place of the unused MPFR pointer.
    static const std::vector<MeasuredFunction> functions = {
        {"exp",
         [](Operands a) { return nearest_exp(a.first); },
         [](Operands a) { return fast_exp(a.first); },
         [](Operands a) { return std::exp(a.first); },
         mpfr_exp,
         nullptr,
         {{"typical",
           [](Arguments& r) {
               // Results stay normal and finite: e^700 is about 1e304 and e^-700 about 1e-304.
               return Operands{r.between(-700.0, 700.0), 0.0};
           },
           {}},
          random_bits(),
          {"overflow_border",
           [](Arguments& r) {
               // The largest finite double is about e^709.78, so the range gives both finite and
               // overflowing results.
               return Operands{r.between(709.0, 710.0), 0.0};
           },
           {}},
          {"subnormal_border",
           [](Arguments& r) {
               // Covers three outcomes: normal results down to about -708.4, subnormal ones below
               // that, and zero from about -745.13 on.
               return Operands{-r.between(708.0, 746.0), 0.0};
           },
           {}},
          {"hard", nullptr, unary_list(HARD_EXP_ARGUMENTS)}}},
        {"log",
         [](Operands a) { return nearest_log(a.first); },
         [](Operands a) { return fast_log(a.first); },
         [](Operands a) { return std::log(a.first); },
         mpfr_log,
         nullptr,
         {logarithm_typical(), random_bits(), {"hard", nullptr, unary_list(HARD_LOG_ARGUMENTS)}}},
        {"log2",
         [](Operands a) { return nearest_log2(a.first); },
         [](Operands a) { return fast_log2(a.first); },
         [](Operands a) { return std::log2(a.first); },
         mpfr_log2,
         nullptr,
         {logarithm_typical(), random_bits(), {"hard", nullptr, unary_list(HARD_LOG2_ARGUMENTS)}}},
        {"pow",
         [](Operands a) { return nearest_pow(a.first, a.second); },
         [](Operands a) { return fast_pow(a.first, a.second); },
         [](Operands a) { return std::pow(a.first, a.second); },
         nullptr,
         mpfr_pow,
         {{"typical",
           [](Arguments& r) {
               // The base is not negative, because a negative base with a fractional exponent has
               // no real power.
               return Operands{r.between(0.0, 100.0), r.between(-50.0, 50.0)};
           },
           {}},
          random_bits(),
          // x^y = 2^(y log2 x) with y log2 x in [1023, 1024.5) or in [-1075, -1020).
          {"overflow_border",
           [](Arguments& r) {
               // Starts at 1.1 because log2(x) is the divisor below and tends to 0 near 1. For x =
               // 2 the exponent falls in [1023, 1024.5), and the power overflows from 1024 on.
               const double x = r.between(1.1, 100.0);
               return Operands{x, r.between(1023.0, 1024.5) / std::log2(x)};
           },
           {}},
          {"subnormal_border",
           [](Arguments& r) {
               // A base below 1 has a negative log2, so the quotient of two negative numbers gives
               // a positive exponent. For x = 0.5 it lies between 1020 and 1075, while results
               // turn subnormal below 2^-1022.
               const double x = r.between(0.1, 0.9);
               return Operands{x, r.between(-1075.0, -1020.0) / std::log2(x)};
           },
           {}},
          {"hard", nullptr, binary_list(HARD_POW_ARGUMENTS)}}},
        {"sin",
         [](Operands a) { return nearest_sin(a.first); },
         [](Operands a) { return fast_sin(a.first); },
         [](Operands a) { return std::sin(a.first); },
         mpfr_sin,
         nullptr,
         {trigonometric_typical(),
          random_bits(),
          trigonometric_large(),
          {"hard", nullptr, unary_list(HARD_SIN_ARGUMENTS)}}},
        {"cos",
         [](Operands a) { return nearest_cos(a.first); },
         [](Operands a) { return fast_cos(a.first); },
         [](Operands a) { return std::cos(a.first); },
         mpfr_cos,
         nullptr,
         {trigonometric_typical(),
          random_bits(),
          trigonometric_large(),
          {"hard", nullptr, unary_list(HARD_COS_ARGUMENTS)}}},
        {"atan2",
         [](Operands a) { return nearest_atan2(a.first, a.second); },
         [](Operands a) { return fast_atan2(a.first, a.second); },
         [](Operands a) { return std::atan2(a.first, a.second); },
         nullptr,
         mpfr_atan2,
         {point_typical(),
          random_bits(),
          // The exponents of y and x more than 900 apart, either way round.
          {"exponent_gap_900",
           [](Arguments& r) {
               // Runs from -1074 to 121, which leaves room for an exponent 901 higher that is
               // still at most 1022.
               const int small = -1074 + static_cast<int>(r.between(0.0, 1023.0 - 901.0 + 1074.0));
               const int large =
                   small + 901 + static_cast<int>(r.between(0.0, 1023.0 - 901.0 - small));
               const double a = r.magnitude_between(small, small + 1);
               // With large = small + 901, b is at least 2^(small + 901) and a at most 2^(small +
               // 1), so even the closest pair differs by a factor of about 2^900.
               const double b = r.magnitude_between(large, large + 1);
               // Half of the draws swap the operands. A tiny y gives an angle close to 0 or pi, a
               // tiny x one close to pi/2 in size.
               return r.between(0.0, 1.0) < 0.5 ? Operands{a, b} : Operands{b, a};
           },
           {}},
          {"hard", nullptr, binary_list(HARD_ATAN2_ARGUMENTS)}}},
        {"hypot",
         [](Operands a) { return nearest_hypot(a.first, a.second); },
         [](Operands a) { return fast_hypot(a.first, a.second); },
         [](Operands a) { return std::hypot(a.first, a.second); },
         nullptr,
         mpfr_hypot,
         {point_typical(),
          random_bits(),
          {"below_2^-959",
           [](Arguments& r) {
               // Squares of such operands are below 2^-1918, far under the smallest subnormal
               // 2^-1074, so a plain sqrt(x*x + y*y) would give 0.
               return Operands{r.magnitude_between(-1074, -959), r.magnitude_between(-1074, -959)};
           },
           {}},
          {"from_2^1023",
           [](Arguments& r) {
               // The square of the first operand overflows although the result may be finite. Two
               // operands of 1.5 * 2^1023 give about 2.12 * 2^1023, which overflows, while a
               // second operand near 2^900 barely changes the first.
               return Operands{r.magnitude_between(1023, 1024), r.magnitude_between(900, 1024)};
           },
           {}},
          {"hard", nullptr, binary_list(HARD_HYPOT_ARGUMENTS)}}},
    };
    return functions;
}

} // namespace tavrin::testing
