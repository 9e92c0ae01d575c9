#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "converter/engine/unit_catalogue.h"

namespace tavrin {

// What the converter page asks to convert: the typed text and what the page shows.
struct ConversionRequest {
    std::string_view typed;     // the typed text (UTF-8)
    std::string_view unit_type; // the category name
    int from_index = 0;         // the positions of the two units in the category
    int to_index = 0;
    std::string_view from_unit; // the names the two unit boxes show
    std::string_view to_unit;
};

// The longest typed text converted, in bytes of UTF-8 (as many ASCII characters; a digit of
// another script takes two to four). A number a person types has tens of characters, and the
// longest that can matter has about 1,100: the exact decimal of the smallest binary64, whose 767
// significant digits decide its rounding. Past this length a text is refused by its length
// alone, before it is read: the field can hold megabytes pasted, and reading them would cost
// tens of milliseconds and as many megabytes again for a number already decided 1,000 characters
// in. At the limit a conversion takes about a tenth of a millisecond.
inline constexpr std::size_t longest_typed_value = 100'000;

// The converter's result label for a request:
//   "<typed value, shortest round-trip text> <from_unit> =\n<result, ten digits> <to_unit>"
// "Invalid Input" when the typed text is longer than `longest_typed_value` (checked first, from
// its length alone) or not a number (checked next), "Error" when the category
// is not in `catalogue`, a position names no unit of it, or a unit's measure is not one its
// category's kind converts. Each category converts by its own kind, whatever its name.
std::string conversion_text(const ConversionRequest& request, const UnitCatalogue& catalogue);

} // namespace tavrin
