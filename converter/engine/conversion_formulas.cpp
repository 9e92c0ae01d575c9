#include "converter/engine/conversion_formulas.h"

#include <cstddef>

namespace tavrin {

namespace {

bool is_one_of_three(int index) {
    return index >= 0 && index <= 2;
}

// mpg figure times L/100km figure, for "mpg (US)" (1) and "mpg (UK)" (2).
double mpg_constant(int index) {
    return index == 1 ? 235.215 : 282.481;
}

} // namespace

ConversionKind conversion_kind(std::string_view unit_type) {
    if (unit_type == "Temperature")
        return ConversionKind::temperature;
    if (unit_type == "Fuel")
        return ConversionKind::fuel;
    return ConversionKind::ratio;
}

std::optional<double> convert_temperature(double value, int from_index, int to_index) {
    if (!is_one_of_three(from_index) || !is_one_of_three(to_index))
        return std::nullopt;
    double celsius = value;
    if (from_index == 1)
        celsius = ((value - 32.0) * 5.0) / 9.0;
    else if (from_index == 2)
        celsius = value - 273.15;

    if (to_index == 1)
        return ((celsius * 9.0) / 5.0) + 32.0;
    if (to_index == 2)
        return celsius + 273.15;
    return celsius;
}

std::optional<double> convert_fuel(double value, int from_index, int to_index) {
    if (!is_one_of_three(from_index) || !is_one_of_three(to_index))
        return std::nullopt;
    if (from_index == 0) {
        if (value == 0.0)
            return 0.0;
        if (to_index == 0)
            return value;
        return mpg_constant(to_index) / value;
    }

    const bool zero_input = value == 0.0;
    const double litres_per_100km = zero_input ? 0.0 : mpg_constant(from_index) / value;
    if (to_index == 0)
        return zero_input ? 0.0 : litres_per_100km;
    if (to_index == from_index)
        return value;
    if (litres_per_100km == 0.0)
        return 0.0;
    return mpg_constant(to_index) / litres_per_100km;
}

std::optional<double> convert_by_rates(double value, const std::vector<double>& rates,
                                       int from_index, int to_index) {
    if (from_index < 0 || to_index < 0 || static_cast<std::size_t>(from_index) >= rates.size() ||
        static_cast<std::size_t>(to_index) >= rates.size())
        return std::nullopt;
    const double base_value = value * rates[static_cast<std::size_t>(from_index)];
    return base_value / rates[static_cast<std::size_t>(to_index)];
}

} // namespace tavrin
