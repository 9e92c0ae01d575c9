#pragma once

#include <optional>

#include "binary64_math/triple_double.h"

namespace tavrin {

// atan2(y, x) in triple-double within PRECISE_ATAN2_ERROR relative: the third step, for
// finite nonzero y and x unless the smaller is more than 2^600 times smaller than the larger
// (then empty: the quick step decides those).
std::optional<TripleDouble> precise_atan2_approximation(double y, double x);
inline constexpr double PRECISE_ATAN2_ERROR = 0x1p-140;

} // namespace tavrin
