#pragma once

#include <optional>

namespace tavrin {

// e^x rounded to the nearest binary64, subnormal results and overflow included, by fixed-point
// arithmetic within 2^-151 of e^x / 2^exponent: the third step, for the arguments the binary64
// and double-double steps leave undecided. For -746 < x < 710 and |x| >= 2^-60; empty when even
// this bound leaves the rounding open (then MPFR).
std::optional<double> fixed_point_exp(double x);

} // namespace tavrin
