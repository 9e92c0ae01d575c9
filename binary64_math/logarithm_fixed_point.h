#pragma once

#include <optional>

namespace tavrin {

// ln x and log2 x rounded to the nearest binary64 by fixed-point arithmetic within 2^-150 (ln)
// and 2^-149 (log2) absolute, far less where x is next to 1: the third step, for the arguments the
// binary64 and double-double steps leave undecided. For a positive, finite x other than 1; empty
// when even this bound leaves the rounding open (then MPFR).
std::optional<double> fixed_point_log(double x);
std::optional<double> fixed_point_log2(double x);

} // namespace tavrin
