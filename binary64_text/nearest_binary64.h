#pragma once

#include <string_view>

namespace tavrin {

// The binary64 nearest to an unsigned ASCII decimal numeral (digits with an optional point and an
// optional exponent "e"/"E", sign and digits), ties to even. A magnitude beyond the largest finite
// value gives +infinity; one below half the smallest subnormal gives +0.0.
// Precondition: `numeral` has that form (callers validate it).
double nearest_binary64(std::string_view numeral);

} // namespace tavrin
