#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace tavrin {

// How the values of a category are converted: by the category's rates, or by the fixed formulas
// of temperature or of fuel consumption.
enum class ConversionKind { ratio, temperature, fuel };

// The kind of conversion of a category name: "Temperature" and "Fuel" (exact, case-sensitive
// comparisons) have formulas of their own, every other name converts by its rates.
ConversionKind conversion_kind(std::string_view unit_type);

// The three ways a converter value is converted, each binary64 operation rounded on its own in the
// order written. Units are addressed by position; a position outside the unit list gives
// std::nullopt.

// "Temperature": 0 "C", 1 "F", 2 "K", always through degrees Celsius:
// C = ((F - 32) * 5) / 9, F = ((C * 9) / 5) + 32, C = K - 273.15, K = C + 273.15.
std::optional<double> convert_temperature(double value, int from_index, int to_index);

// "Fuel": 0 "L/100km", 1 "mpg (US)" (235.215 / L/100km), 2 "mpg (UK)" (282.481 / L/100km).
// A zero (of either sign) that would be divided by, or that came from a zero input, gives +0.
std::optional<double> convert_fuel(double value, int from_index, int to_index);

// Every other category: (value * rates[from]) / rates[to], the product rounded first.
std::optional<double> convert_by_rates(double value, const std::vector<double>& rates,
                                       int from_index, int to_index);

} // namespace tavrin
