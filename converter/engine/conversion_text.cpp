/*
 * Builds the converter's label in stages, each of which can end it with a fixed message: length
 * check, parsing, unit lookup with conversion, then formatting. The number is parsed before the
 * category is looked up, so bad text in an unknown category still reads "Invalid Input". The unit
 * names shown come from the request and play no part in the lookup.
 */
#include "converter/engine/conversion_text.h"

#include <cstddef>
#include <optional>

#include "binary64_text/shortest_text.h"
#include "converter/engine/conversion_formulas.h"
#include "converter/engine/ten_digit_text.h"
#include "converter/engine/typed_number.h"

namespace tavrin {

namespace {

// The converted value, or std::nullopt when the category, a position or a unit's record names
// nothing it can convert.
std::optional<double> converted(double value, const ConversionRequest& request,
                                const UnitCatalogue& catalogue) {
    const UnitCategory* category = find_category(catalogue, request.unit_type);
    if (!category)
        return std::nullopt;
    const auto unit_at = [&units = category->units](int position) -> const Unit* {
        // The negative test comes first so that the cast to size_t keeps the position's value.
        if (position < 0 || static_cast<std::size_t>(position) >= units.size())
            return nullptr;
        return &units[static_cast<std::size_t>(position)];
    };
    const Unit* from = unit_at(request.from_index);
    const Unit* to = unit_at(request.to_index);
    if (!from || !to)
        return std::nullopt;
    return convert_between(value, category->kind, *from, *to);
}

} // namespace

std::string conversion_text(const ConversionRequest& request, const UnitCatalogue& catalogue) {
    if (request.typed.size() > longest_typed_value)
        return "Invalid Input";
    const std::optional<double> value = parse_typed_number(request.typed);
    if (!value)
        return "Invalid Input";
    const std::optional<double> result = converted(*value, request, catalogue);
    if (!result)
        return "Error";

    // The label shows the parsed value, not the typed characters, so typing 1_000 or 1000 gives
    // the same text.
    std::string text = shortest_text(*value);
    text += ' ';
    text += request.from_unit;
    text += " =\n";
    text += ten_digit_text(*result);
    text += ' ';
    text += request.to_unit;
    return text;
}

} // namespace tavrin
