#pragma once

#include <string>

namespace tavrin {

// A converted value rounded to 10 significant digits (ties to even), as printf's "%.10g" writes
// it: positional when the decimal exponent X of the rounded value satisfies -4 <= X < 10,
// otherwise d.ddddddddde±XX; trailing zeros after the point and a bare point removed.
// "nan" for either NaN, "inf", "-inf", "0", "-0".
std::string ten_digit_text(double value);

} // namespace tavrin
