#include "converter/engine/conversion_text.h"

#include <optional>

#include "binary64_text/shortest_text.h"
#include "converter/engine/conversion_formulas.h"
#include "converter/engine/ten_digit_text.h"
#include "converter/engine/typed_number.h"

namespace tavrin {

namespace {

// The converted value, or std::nullopt when the category or a position names nothing.
std::optional<double> converted(double value, const ConversionRequest& request,
                                const UnitCatalogue& catalogue) {
    const int from = request.from_index;
    const int to = request.to_index;
    switch (conversion_kind(request.unit_type)) {
    case ConversionKind::temperature:
        return convert_temperature(value, from, to);
    case ConversionKind::fuel:
        return convert_fuel(value, from, to);
    case ConversionKind::ratio:
        break;
    }
    if (const UnitCategory* category = find_category(catalogue, request.unit_type))
        return convert_by_rates(value, category->rates, from, to);
    return std::nullopt;
}

} // namespace

std::string conversion_text(const ConversionRequest& request, const UnitCatalogue& catalogue) {
    const std::optional<double> value = parse_typed_number(request.typed);
    if (!value)
        return "Invalid Input";
    const std::optional<double> result = converted(*value, request, catalogue);
    if (!result)
        return "Error";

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
