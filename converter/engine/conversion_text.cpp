#include "converter/engine/conversion_text.h"

#include <optional>

#include "binary64_text/shortest_text.h"
#include "converter/engine/conversion_formulas.h"
#include "converter/engine/ten_digit_text.h"
#include "converter/engine/typed_number.h"

namespace tavrin {

std::string conversion_text(std::string_view typed, std::string_view unit_type, int from_index,
                            int to_index, std::string_view from_unit, std::string_view to_unit,
                            const UnitCatalogue& catalogue) {
    const std::optional<double> value = parse_typed_number(typed);
    if (!value)
        return "Invalid Input";

    std::optional<double> result;
    if (unit_type == "Temperature") {
        result = convert_temperature(*value, from_index, to_index);
    } else if (unit_type == "Fuel") {
        result = convert_fuel(*value, from_index, to_index);
    } else if (const UnitCategory* category = find_category(catalogue, unit_type)) {
        result = convert_by_rates(*value, category->rates, from_index, to_index);
    }
    if (!result)
        return "Error";

    std::string text = shortest_text(*value);
    text += ' ';
    text += from_unit;
    text += " =\n";
    text += ten_digit_text(*result);
    text += ' ';
    text += to_unit;
    return text;
}

} // namespace tavrin
