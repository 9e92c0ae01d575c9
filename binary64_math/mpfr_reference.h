#pragma once

#include <mpfr.h>

#include "binary64_math/double_double.h"

namespace tavrin {

// The correctly rounded binary64 result (round to nearest, ties to even) of an MPFR function,
// computed at 53 bits in binary64's exponent range with its subnormals: the reference every fast
// path is checked against, and the fallback when a fast path cannot decide. Every function here
// sets the exponent range it needs and leaves MPFR's exponent range and flags as the caller had
// them. MPFR keeps that state per thread (the build requires a thread-safe MPFR), so threads may
// call them at once.
using MpfrUnary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
using MpfrBinary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

double mpfr_nearest(MpfrUnary function, double x);
double mpfr_nearest(MpfrBinary function, double x, double y);

// A value held by MPFR (of at least 110 bits) as a double-double: hi = RN(v), lo = RN(v - hi).
DoubleDouble double_double_of(mpfr_srcptr value);

// f(x) as a double-double, computed by MPFR at 160 bits: for the tables of the fast paths.
DoubleDouble precise_double_double(MpfrUnary function, double x);

} // namespace tavrin
