/*
 * Holds the fixed table of unit categories and looks a category up by name. The table is built
 * once, on the first request, and is shared read-only from then on; the lookup walks the catalogue
 * it is given and hands back a pointer into it. Order in the table matters, because callers
 * address units by position as well as by name.
 */
#include "converter/engine/unit_catalogue.h"

namespace tavrin {

// The reference stays good until static objects are destroyed at program exit, so callers may keep
// it, and pointers into it, without copying.
const UnitCatalogue& unit_catalogue() {
    // Initialised on the first call, which the language makes thread-safe. A number gives a unit's
    // size in the category's 1.0 unit: 3 foot is 3 × 0.3048 = 0.9144 m, and 0.9144 / 0.0254 = 36
    // inch. Temperature and Fuel have no numbers, since an offset or a reciprocal cannot be
    // written as one factor. A unit name is unique only within its category: "C" is in both
    // Temperature and Charge.
    static const UnitCatalogue catalogue = {
        {"Length",
         {"nm", "µm", "mm", "cm", "m", "km", "inch", "foot", "mile", "ly"},
         {1e-09, 1e-06, 0.001, 0.01, 1.0, 1000.0, 0.0254, 0.3048, 1609.34, 9461000000000000.0}},
        {"Weight",
         {"µg", "mg", "g", "kg", "ton", "oz", "lb"},
         {1e-06, 0.001, 1.0, 1000.0, 1000000.0, 28.3495, 453.592}},
        {"Area",
         {"mm²", "cm²", "m²", "km²", "inch²", "ft²", "acre", "ha"},
         {1e-06, 0.0001, 1.0, 1000000.0, 0.00064516, 0.092903, 4046.86, 10000.0}},
        {"Volume",
         {"mL", "L", "m³", "tsp", "tbsp", "fl_oz", "cup", "pt", "qt", "gal"},
         {0.001, 1.0, 1000.0, 0.00492892, 0.0147868, 0.0295735, 0.236588, 0.473176, 0.946353,
          3.78541}},
        {"Time",
         {"ms", "s", "min", "h", "day", "week", "month", "year"},
         {0.001, 1.0, 60.0, 3600.0, 86400.0, 604800.0, 2629746.0, 31556952.0}},
        {"Speed",
         {"m/s", "km/h", "mph", "knot", "Mach"},
         {1.0, 0.277778, 0.44704, 0.514444, 340.29}},
        {"Data",
         {"Bit", "Byte", "KB", "MB", "GB", "TB", "PB"},
         {1.0, 8.0, 8192.0, 8388608.0, 8589934592.0, 8796093022208.0, 9007199254740992.0}},
        {"Temperature", {"C", "F", "K"}, {}},
        {"Energy", {"eV", "J", "cal", "kcal", "kWh"}, {1.60218e-19, 1.0, 4.184, 4184.0, 3600000.0}},
        {"Pressure",
         {"Pa", "kPa", "Bar", "PSI", "Atm", "Torr"},
         {1.0, 1000.0, 100000.0, 6894.76, 101325.0, 133.322}},
        {"Angle",
         {"Degree", "Radian", "Gradian", "Arcminute", "Arcsecond"},
         {1.0, 57.2957795, 0.9, 0.0166667, 0.000277778}},
        {"Force", {"N", "kN", "dyn", "lbf", "kgf"}, {1.0, 1000.0, 1e-05, 4.44822, 9.80665}},
        {"Power", {"W", "kW", "MW", "HP", "BTU/h"}, {1.0, 1000.0, 1000000.0, 745.7, 0.293071}},
        {"Frequency",
         {"Hz", "kHz", "MHz", "GHz", "THz"},
         {1.0, 1000.0, 1000000.0, 1000000000.0, 1000000000000.0}},
        {"Charge", {"C", "mAh", "Ah", "kAh"}, {1.0, 3.6, 3600.0, 3600000.0}},
        {"Voltage", {"µV", "mV", "V", "kV", "MV"}, {1e-06, 0.001, 1.0, 1000.0, 1000000.0}},
        {"Capacitance", {"pF", "nF", "µF", "mF", "F"}, {1e-12, 1e-09, 1e-06, 0.001, 1.0}},
        {"Resistance",
         {"mΩ", "Ω", "kΩ", "MΩ", "GΩ"},
         {0.001, 1.0, 1000.0, 1000000.0, 1000000000.0}},
        {"Activity",
         {"Bq", "kBq", "MBq", "GBq", "Ci"},
         {1.0, 1000.0, 1000000.0, 1000000000.0, 37000000000.0}},
        {"RadDose", {"µSv", "mSv", "Sv", "rem", "mrem"}, {1e-06, 0.001, 1.0, 0.01, 1e-05}},
        {"Fuel", {"L/100km", "mpg (US)", "mpg (UK)"}, {}},
        {"Flow",
         {"m³/s", "L/min", "L/s", "CFM", "GPM"},
         {1.0, 1.66667e-05, 0.001, 0.000471947, 6.30902e-05}},
        {"Density",
         {"kg/m³", "g/cm³", "g/mL", "lb/ft³", "lb/in³"},
         {1.0, 1000.0, 1000.0, 16.0185, 27679.9}},
        {"Luminance",
         {"cd/m²", "Nit", "Stilb", "Lambert", "Foot-lambert"},
         {1.0, 1.0, 10000.0, 3183.1, 3.42626}},
    };
    return catalogue;
}

// The pointer leads into `catalogue` itself, so it is valid only while that catalogue lives and is
// not changed. With equal names the first entry would win.
const UnitCategory* find_category(const UnitCatalogue& catalogue, std::string_view name) {
    for (const UnitCategory& category : catalogue)
        if (category.name == name)
            return &category;
    // An empty name ends here too, as no category in the fixed table has one; callers must test
    // for null.
    return nullptr;
}

} // namespace tavrin
