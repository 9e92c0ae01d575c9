#pragma once

#include "binary64_math/double_double.h"

// Two ways to the exact product a * b = p + e (and to a * b + c), p = RN(a * b), for code written
// once as a template on the way: Dekker's (two_product, everywhere) and the fused multiply-add's,
// the error e = fma(a, b, -p) exactly (no underflow), in two instructions. Both give the same p and
// e, so a result never depends on the way. The fused way is compiled only for GCC and Clang on
// x86-64, inlined into functions marked FUSED_MULTIPLY_ADD_TARGET, and chosen at run time where the
// processor has the instruction.

// Every function between the marked one and FusedProduct::of is to be marked INLINED_INTO_CALLER:
// code compiled apart from the marked function would reach the library's fma instead.
#if defined(__GNUC__) && defined(__x86_64__)
#define TAVRIN_HAS_FUSED_PATH 1
#define FUSED_MULTIPLY_ADD_TARGET __attribute__((target("fma")))
#define INLINED_INTO_CALLER __attribute__((always_inline)) inline
#else
#define TAVRIN_HAS_FUSED_PATH 0
#define FUSED_MULTIPLY_ADD_TARGET
#define INLINED_INTO_CALLER inline
#endif

namespace tavrin {

struct DekkerProduct {
    static DoubleDouble of(double a, double b) { return two_product(a, b); }
    // a * b + c rounded twice (once where a compiler contracts it): a bound written for this way
    // holds for the fused one too.
    static double multiply_add(double a, double b, double c) { return a * b + c; }
};

#if TAVRIN_HAS_FUSED_PATH
// Inlined into a FUSED_MULTIPLY_ADD_TARGET function, it is the instruction.
struct FusedProduct {
    INLINED_INTO_CALLER static DoubleDouble of(double a, double b) {
        const double p = a * b;
        return {p, __builtin_fma(a, b, -p)};
    }
    // a * b + c rounded once.
    INLINED_INTO_CALLER static double multiply_add(double a, double b, double c) {
        return __builtin_fma(a, b, c);
    }
};
#endif

// Whether this processor runs the fused path, found once at start (code running before that
// takes Dekker's way, with the same results).
inline bool fused_multiply_add_available() {
#if TAVRIN_HAS_FUSED_PATH
    __builtin_cpu_init();
    return __builtin_cpu_supports("fma") != 0;
#else
    return false;
#endif
}
inline const bool FUSED_MULTIPLY_ADD = fused_multiply_add_available();

// separate(arguments...) or, where this processor has the fused multiply-add (FUSED_MULTIPLY_ADD,
// found at start; before that Dekker's way, with the same results), fused(arguments...): the one
// place a function picks its way. Where the fused path is not compiled, fused is never named.
#if TAVRIN_HAS_FUSED_PATH
#define THIS_PROCESSORS_WAY(separate, fused, ...)                                                  \
    (::tavrin::FUSED_MULTIPLY_ADD ? fused(__VA_ARGS__) : separate(__VA_ARGS__))
#else
#define THIS_PROCESSORS_WAY(separate, fused, ...) separate(__VA_ARGS__)
#endif

} // namespace tavrin
