/*
 * Converts a number between two units by one of three formulas, chosen by the conversion kind.
 * convert_between is the entry that takes whole units: it picks the formula, and convert_measures
 * runs it only if both units hold the measure type that formula takes. The formulas themselves are
 * pure arithmetic on the value and the two measures.
 */
#include "converter/engine/conversion_formulas.h"

#include <variant>

namespace tavrin {

namespace {

// The mpg figure times the L/100km figure, for either mpg unit.
double mpg_constant(FuelMeasure mpg) {
    // Every measure other than mpg_us gets the second constant, so callers must deal with
    // litres_per_100km first, as convert_fuel does.
    return mpg == FuelMeasure::mpg_us ? 235.215 : 282.481;
}

// `value` converted by `formula` from the measure of `from` to that of `to`, when both units have
// the measure the formula takes.
template <typename Measure, typename Formula>
std::optional<double> convert_measures(double value, const Unit& from, const Unit& to,
                                       Formula formula) {
    // std::get_if gives null when the variant holds another alternative, so a mismatched unit ends
    // in std::nullopt rather than an exception.
    const Measure* from_measure = std::get_if<Measure>(&from.measure);
    const Measure* to_measure = std::get_if<Measure>(&to.measure);
    if (!from_measure || !to_measure)
        return std::nullopt;
    return formula(value, *from_measure, *to_measure);
}

} // namespace

double convert_temperature(double value, TemperatureScale from, TemperatureScale to) {
    double celsius = value;
    if (from == TemperatureScale::fahrenheit)
        celsius = ((value - 32.0) * 5.0) / 9.0;
    else if (from == TemperatureScale::kelvin)
        celsius = value - 273.15;

    // 212 °F became 900 / 9 = 100 °C above, and leaves here as 373.15 for kelvin.
    if (to == TemperatureScale::fahrenheit)
        return ((celsius * 9.0) / 5.0) + 32.0;
    if (to == TemperatureScale::kelvin)
        return celsius + 273.15;
    return celsius;
}

double convert_fuel(double value, FuelMeasure from, FuelMeasure to) {
    if (from == FuelMeasure::litres_per_100km) {
        if (value == 0.0)
            return 0.0;
        if (to == FuelMeasure::litres_per_100km)
            return value;
        return mpg_constant(to) / value;
    }

    const bool zero_input = value == 0.0;
    const double litres_per_100km = zero_input ? 0.0 : mpg_constant(from) / value;
    if (to == FuelMeasure::litres_per_100km)
        return zero_input ? 0.0 : litres_per_100km;
    // The same mpg unit returns before the detour through litres, whose two divisions could change
    // the last digits.
    if (to == from)
        return value;
    // Besides a zero input, this catches an infinite mpg figure, whose quotient is zero. Otherwise
    // 30 mpg (US) becomes 7.8405 L/100km and then about 36.03 mpg (UK).
    if (litres_per_100km == 0.0)
        return 0.0;
    return mpg_constant(to) / litres_per_100km;
}

double convert_by_rates(double value, double from_rate, double to_rate) {
    const double base_value = value * from_rate;
    return base_value / to_rate;
}

std::optional<double> convert_between(double value, ConversionKind kind, const Unit& from,
                                      const Unit& to) {
    switch (kind) {
    case ConversionKind::temperature:
        return convert_measures<TemperatureScale>(value, from, to, convert_temperature);
    case ConversionKind::fuel:
        return convert_measures<FuelMeasure>(value, from, to, convert_fuel);
    case ConversionKind::ratio:
        break;
    }
    return convert_measures<double>(value, from, to, convert_by_rates);
}

} // namespace tavrin
