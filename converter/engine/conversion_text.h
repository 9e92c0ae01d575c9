#pragma once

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

// The converter's result label for a request:
//   "<typed value, shortest round-trip text> <from_unit> =\n<result, ten digits> <to_unit>"
// "Invalid Input" when the typed text is not a number (checked first), "Error" when the category
// is not in `catalogue`, a position names no unit of it, or a unit's measure is not one its
// category's kind converts. Each category converts by its own kind, whatever its name.
std::string conversion_text(const ConversionRequest& request, const UnitCatalogue& catalogue);

} // namespace tavrin
