#pragma once

#include <string>
#include <string_view>

#include "converter/engine/unit_catalogue.h"

namespace tavrin {

// The converter's result label for a typed text (UTF-8), a category name and the positions and
// shown names of the two units:
//   "<typed value, shortest round-trip text> <from_unit> =\n<result, ten digits> <to_unit>"
// "Invalid Input" when the typed text is not a number (checked first), "Error" when the category
// is not in `catalogue` (other than "Temperature" and "Fuel", which use fixed formulas) or a
// position names no unit of it.
std::string conversion_text(std::string_view typed, std::string_view unit_type, int from_index,
                            int to_index, std::string_view from_unit, std::string_view to_unit,
                            const UnitCatalogue& catalogue);

} // namespace tavrin
