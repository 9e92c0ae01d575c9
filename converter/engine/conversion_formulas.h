#pragma once

#include <optional>

#include "converter/engine/unit_catalogue.h"

namespace tavrin {

// The three ways a converter value is converted, each binary64 operation rounded on its own in the
// order written.

// Temperature, always through degrees Celsius:
// C = ((F - 32) * 5) / 9, F = ((C * 9) / 5) + 32, C = K - 273.15, K = C + 273.15.
// Celsius to Celsius gives the value untouched.
double convert_temperature(double value, TemperatureScale from, TemperatureScale to);

// Fuel consumption: mpg (US) = 235.215 / L/100km, mpg (UK) = 282.481 / L/100km.
// A zero (of either sign) that would be divided by, or that came from a zero input, gives +0.
double convert_fuel(double value, FuelMeasure from, FuelMeasure to);

// A ratio category: (value * from_rate) / to_rate, the product rounded first.
double convert_by_rates(double value, double from_rate, double to_rate);

// `value` in unit `from` converted to unit `to` by the formula of `kind`, or std::nullopt when a
// unit's measure is not one that kind converts (a rate for a ratio, a scale for temperature, a
// fuel measure for fuel).
std::optional<double> convert_between(double value, ConversionKind kind, const Unit& from,
                                      const Unit& to);

} // namespace tavrin
