#pragma once

#include <string>

namespace tavrin {

// The shortest decimal text that reads back as exactly `value`:
// positional for decimal exponents -4..15 ("2.0", "0.0001", "1234567890123456.0"),
// scientific otherwise ("1e-05", "1e+16"); "nan", "inf", "-inf"; "-0.0" for negative zero.
std::string shortest_text(double value);

// The same digits without the ".0" that marks an integral value in positional form
// ("1" rather than "1.0"); used for the parts of a complex number.
std::string shortest_text_without_point_zero(double value);

} // namespace tavrin
