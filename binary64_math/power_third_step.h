#pragma once

#include <optional>

#include "binary64_math/triple_double.h"

namespace tavrin {

// The third step of the correctly rounded power, for the powers the double-double steps leave
// undecided: e^(y ln x) in triple-double from the same tables as the first, without MPFR.

// ln x for a positive finite x other than 1 (subnormals included), within 2^-115 |ln x|.
TripleDouble accurate_power_log(double x);

// e^z as value * 2^exponent, value in [0.997, 1.998], within 2^-119 of e^z / 2^exponent, for
// |z.hi| <= 746 with |z.mid| <= 2^-48 |z.hi| and |z.lo| <= 2^-96 |z.hi|.
struct ScaledTriple {
    TripleDouble value;
    int exponent = 0;
};
ScaledTriple accurate_power_exp(const TripleDouble& z);

// RN(v * 2^exponent), subnormals and overflow included, for an exact v within relative_error of
// value (in [0.5, 2)), when the bound decides it; empty otherwise.
std::optional<double> nearest_triple_if_decided(const ScaledTriple& scaled, double relative_error);

// x^y for a positive finite x other than 1 and a finite y with 2^-60 <= |y ln x| <= 746, when
// the triple-double evaluation (within (|y ln x| + 1) * 2^-114) decides it; empty otherwise.
std::optional<double> third_step_power(double x, double y);

} // namespace tavrin
