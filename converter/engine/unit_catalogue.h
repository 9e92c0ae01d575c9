#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavrin {

// How the values of a category are converted: through the rates of its units to its base unit,
// or by the fixed formulas of temperature or of fuel consumption.
enum class ConversionKind { ratio, temperature, fuel };

// The units the temperature formulas know, always converted through degrees Celsius.
enum class TemperatureScale { celsius, fahrenheit, kelvin };

// The units the fuel-consumption formulas know, converted through litres per 100 km.
enum class FuelMeasure { litres_per_100km, mpg_us, mpg_uk };

// What a unit is to its category's conversion: in a ratio category its rate, how many base units
// (rate 1.0) one of it is; in a formula category the unit the formula takes it for.
using UnitMeasure = std::variant<double, TemperatureScale, FuelMeasure>;

// One unit: the name the unit boxes show, and what it is to the conversion.
struct Unit {
    std::string name;
    UnitMeasure measure;
};

// One category of the converter: its name, its kind of conversion and its units in display order
// (a unit's position here is its position in both unit boxes).
struct UnitCategory {
    std::string name;
    ConversionKind kind = ConversionKind::ratio;
    std::vector<Unit> units;
};

// Categories in the order the home page shows them.
using UnitCatalogue = std::vector<UnitCategory>;

// The fixed catalogue.
const UnitCatalogue& unit_catalogue();

// The entry named exactly `name` (case-sensitive), or nullptr.
const UnitCategory* find_category(const UnitCatalogue& catalogue, std::string_view name);

} // namespace tavrin
