#include "binary64_math/scaled_rounding.h"

namespace tavrin::scaled_rounding {

double nearest_subnormal_or_nan(const ScaledApproximation& scaled) {
    const DoubleDouble& value = scaled.approximation.value;
    if (scaled.exponent < -1074 - 52)
        return UNDECIDED;
    // Round V = v * 2^(exponent + 1074), below 2^53, to an integer n, the one nearest RN(V.hi +
    // V.lo) (where V.hi has a single fraction bit or none, V.lo may take it past a midpoint).
    // V.hi and V.lo are exact scalings, and V.hi - n is exact (within 2 of each other, or
    // Sterbenz's lemma); the error of V, within relative_error * V.hi * (1 + 2^-52),
    // and the rounding of d, below 2^-54, are covered by the margins.
    const double scale = power_of_two(scaled.exponent + 1074);
    const double hi = value.hi * scale;
    const double lo = value.lo * scale;
    if (!(hi < 0x1p53))
        return UNDECIDED;
    const double sum = hi + lo;
    const double n = sum >= 0x1p52 ? sum : (sum + 0x1p52) - 0x1p52;
    const double d = (hi - n) + lo;
    const double error = scaled.approximation.relative_error * hi * (1.0 + 0x1p-40) + 0x1p-50;
    if (!(std::fabs(d) + error < 0.5))
        return UNDECIDED;
    return n * 0x1p-1074; // exact: an integer up to 2^53 times 2^-1074
}

} // namespace tavrin::scaled_rounding
