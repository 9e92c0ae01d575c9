/*
 * Holds the built-in unit catalogue against a second, hand-kept table and against rules that any
 * catalogue has to meet. The flat table is grouped by category and compared in order: category
 * names first, then each category's kind, unit names and measures. A separate test walks the
 * catalogue without the table, so a unit entered wrongly in both places can still be caught. The
 * last test covers find_category. The helpers kind_of and describe have a branch for each kind of
 * measure and need extending along with UnitMeasure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "binary64_text/shortest_text.h"
#include "converter/engine/unit_catalogue.h"

using tavrin::ConversionKind;
using tavrin::find_category;
using tavrin::FuelMeasure;
using tavrin::TemperatureScale;
using tavrin::unit_catalogue;
using tavrin::UnitMeasure;

namespace {

// One line of the table. The views point at string literals, which live as long as the program.
struct Entry {
    std::string_view category;
    std::string_view unit;
    UnitMeasure measure;
};

// Every unit the converter offers, in the order of the home page's cards and of the unit boxes,
// with its rate to its category's base unit or the formula's unit it stands for. This is the
// second entry of the book, kept by hand apart from the catalogue: a unit added, moved or
// re-rated there is entered here as well.
const std::vector<Entry>& bookkeepers_table() {
    // Built on the first call and kept, so the returned reference stays valid. A rate is the
    // number of base units in one unit: a KB is 1024 * 8 = 8192 bits, and a year of 31556952 s is
    // twelve months of 2629746 s.
    static const std::vector<Entry> table = {
        {"Length", "nm", 1e-09},
        {"Length", "µm", 1e-06},
        {"Length", "mm", 0.001},
        {"Length", "cm", 0.01},
        {"Length", "m", 1.0},
        {"Length", "km", 1000.0},
        {"Length", "inch", 0.0254},
        {"Length", "foot", 0.3048},
        {"Length", "mile", 1609.34},
        {"Length", "ly", 9461000000000000.0},
        {"Weight", "µg", 1e-06},
        {"Weight", "mg", 0.001},
        {"Weight", "g", 1.0},
        {"Weight", "kg", 1000.0},
        {"Weight", "ton", 1000000.0},
        {"Weight", "oz", 28.3495},
        {"Weight", "lb", 453.592},
        {"Area", "mm²", 1e-06},
        {"Area", "cm²", 0.0001},
        {"Area", "m²", 1.0},
        {"Area", "km²", 1000000.0},
        {"Area", "inch²", 0.00064516},
        {"Area", "ft²", 0.092903},
        {"Area", "acre", 4046.86},
        {"Area", "ha", 10000.0},
        {"Volume", "mL", 0.001},
        {"Volume", "L", 1.0},
        {"Volume", "m³", 1000.0},
        {"Volume", "tsp", 0.00492892},
        {"Volume", "tbsp", 0.0147868},
        {"Volume", "fl_oz", 0.0295735},
        {"Volume", "cup", 0.236588},
        {"Volume", "pt", 0.473176},
        {"Volume", "qt", 0.946353},
        {"Volume", "gal", 3.78541},
        {"Time", "ms", 0.001},
        {"Time", "s", 1.0},
        {"Time", "min", 60.0},
        {"Time", "h", 3600.0},
        {"Time", "day", 86400.0},
        {"Time", "week", 604800.0},
        {"Time", "month", 2629746.0},
        {"Time", "year", 31556952.0},
        {"Speed", "m/s", 1.0},
        {"Speed", "km/h", 0.277778},
        {"Speed", "mph", 0.44704},
        {"Speed", "knot", 0.514444},
        {"Speed", "Mach", 340.29},
        {"Data", "Bit", 1.0},
        {"Data", "Byte", 8.0},
        {"Data", "KB", 8192.0},
        {"Data", "MB", 8388608.0},
        {"Data", "GB", 8589934592.0},
        {"Data", "TB", 8796093022208.0},
        {"Data", "PB", 9007199254740992.0},
        {"Temperature", "C", TemperatureScale::celsius},
        {"Temperature", "F", TemperatureScale::fahrenheit},
        {"Temperature", "K", TemperatureScale::kelvin},
        {"Energy", "eV", 1.60218e-19},
        {"Energy", "J", 1.0},
        {"Energy", "cal", 4.184},
        {"Energy", "kcal", 4184.0},
        {"Energy", "kWh", 3600000.0},
        {"Pressure", "Pa", 1.0},
        {"Pressure", "kPa", 1000.0},
        {"Pressure", "Bar", 100000.0},
        {"Pressure", "PSI", 6894.76},
        {"Pressure", "Atm", 101325.0},
        {"Pressure", "Torr", 133.322},
        {"Angle", "Degree", 1.0},
        {"Angle", "Radian", 57.2957795},
        {"Angle", "Gradian", 0.9},
        {"Angle", "Arcminute", 0.0166667},
        {"Angle", "Arcsecond", 0.000277778},
        {"Force", "N", 1.0},
        {"Force", "kN", 1000.0},
        {"Force", "dyn", 1e-05},
        {"Force", "lbf", 4.44822},
        {"Force", "kgf", 9.80665},
        {"Power", "W", 1.0},
        {"Power", "kW", 1000.0},
        {"Power", "MW", 1000000.0},
        {"Power", "HP", 745.7},
        {"Power", "BTU/h", 0.293071},
        {"Frequency", "Hz", 1.0},
        {"Frequency", "kHz", 1000.0},
        {"Frequency", "MHz", 1000000.0},
        {"Frequency", "GHz", 1000000000.0},
        {"Frequency", "THz", 1000000000000.0},
        {"Charge", "C", 1.0},
        {"Charge", "mAh", 3.6},
        {"Charge", "Ah", 3600.0},
        {"Charge", "kAh", 3600000.0},
        {"Voltage", "µV", 1e-06},
        {"Voltage", "mV", 0.001},
        {"Voltage", "V", 1.0},
        {"Voltage", "kV", 1000.0},
        {"Voltage", "MV", 1000000.0},
        {"Capacitance", "pF", 1e-12},
        {"Capacitance", "nF", 1e-09},
        {"Capacitance", "µF", 1e-06},
        {"Capacitance", "mF", 0.001},
        {"Capacitance", "F", 1.0},
        {"Resistance", "mΩ", 0.001},
        {"Resistance", "Ω", 1.0},
        {"Resistance", "kΩ", 1000.0},
        {"Resistance", "MΩ", 1000000.0},
        {"Resistance", "GΩ", 1000000000.0},
        {"Activity", "Bq", 1.0},
        {"Activity", "kBq", 1000.0},
        {"Activity", "MBq", 1000000.0},
        {"Activity", "GBq", 1000000000.0},
        {"Activity", "Ci", 37000000000.0},
        {"RadDose", "µSv", 1e-06},
        {"RadDose", "mSv", 0.001},
        {"RadDose", "Sv", 1.0},
        {"RadDose", "rem", 0.01},
        {"RadDose", "mrem", 1e-05},
        {"Fuel", "L/100km", FuelMeasure::litres_per_100km},
        {"Fuel", "mpg (US)", FuelMeasure::mpg_us},
        {"Fuel", "mpg (UK)", FuelMeasure::mpg_uk},
        {"Flow", "m³/s", 1.0},
        {"Flow", "L/min", 1.66667e-05},
        {"Flow", "L/s", 0.001},
        {"Flow", "CFM", 0.000471947},
        {"Flow", "GPM", 6.30902e-05},
        {"Density", "kg/m³", 1.0},
        {"Density", "g/cm³", 1000.0},
        {"Density", "g/mL", 1000.0},
        {"Density", "lb/ft³", 16.0185},
        {"Density", "lb/in³", 27679.9},
        {"Luminance", "cd/m²", 1.0},
        {"Luminance", "Nit", 1.0},
        {"Luminance", "Stilb", 10000.0},
        {"Luminance", "Lambert", 3183.1},
        {"Luminance", "Foot-lambert", 3.42626},
    };
    return table;
}

// One category of the table: its name and its entries, in the table's order.
struct TableCategory {
    std::string name;
    std::vector<Entry> entries;
};

// Starts a new group whenever the category name changes from one entry to the next, so the entries
// of a category must stand together. A category split in two would appear twice and fail the
// comparison of names.
std::vector<TableCategory> table_by_category() {
    std::vector<TableCategory> categories;
    for (const Entry& entry : bookkeepers_table()) {
        // The test for an empty list comes first because back() needs an element.
        if (categories.empty() || categories.back().name != entry.category)
            categories.push_back({std::string(entry.category), {}});
        // By now the last group is the right one, whether it was just added or already there. A
        // group therefore has at least one entry.
        categories.back().entries.push_back(entry);
    }
    return categories;
}

// Puts a measure into words for failure messages. Each get_if gives null unless the measure holds
// that type, so the branches are tried in turn.
std::string describe(const UnitMeasure& measure) {
    if (const double* rate = std::get_if<double>(&measure))
        return "rate " + tavrin::shortest_text(*rate);
    // The scale's numeric value serves as an index, so these names must stand in the order in
    // which the enumerators are declared. With at(), a value past the end throws and does not read
    // outside the list.
    if (const TemperatureScale* scale = std::get_if<TemperatureScale>(&measure))
        return std::vector<std::string>{"Celsius", "Fahrenheit", "kelvin"}.at(
            static_cast<std::size_t>(*scale));
    // The same indexing by enumerator, so the order of these names matters here too.
    if (const FuelMeasure* fuel = std::get_if<FuelMeasure>(&measure))
        return std::vector<std::string>{"L/100km", "mpg (US)", "mpg (UK)"}.at(
            static_cast<std::size_t>(*fuel));
    return "a measure this test does not know";
}

// The kind of conversion that takes a unit of this measure.
ConversionKind kind_of(const UnitMeasure& measure) {
    if (std::holds_alternative<TemperatureScale>(measure))
        return ConversionKind::temperature;
    if (std::holds_alternative<FuelMeasure>(measure))
        return ConversionKind::fuel;
    // A type of measure that no branch handles marks the test as failed, but the function goes on
    // and returns ratio, since it has to return something.
    if (!std::holds_alternative<double>(measure))
        ADD_FAILURE() << "a measure this test does not know: teach kind_of its kind";
    return ConversionKind::ratio;
}

std::vector<std::string> names_of(const tavrin::UnitCategory& category) {
    std::vector<std::string> names;
    for (const tavrin::Unit& unit : category.units)
        names.push_back(unit.name);
    return names;
}

// Puts ", " before each name once the text has content, so "nm" and "µm" become "nm, µm" with no
// separator at either end.
std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

} // namespace

TEST(UnitCatalogue, HoldsEveryUnitAndRateOfTheTableInItsOrder) {
    const std::vector<TableCategory> table = table_by_category();
    std::vector<std::string> table_names;
    for (const TableCategory& category : table)
        table_names.push_back(category.name);
    std::vector<std::string> catalogue_names;
    for (const tavrin::UnitCategory& category : unit_catalogue())
        catalogue_names.push_back(category.name);
    // The loop below uses one index for both lists, so it may run only if they have the same
    // categories in the same order. A mismatch ends the test here.
    ASSERT_EQ(catalogue_names, table_names) << "the categories";

    for (std::size_t c = 0; c < table.size(); ++c) {
        const tavrin::UnitCategory& category = unit_catalogue()[c];
        const std::vector<Entry>& entries = table[c].entries;
        // The first entry stands for its whole category here; the others are covered when the
        // measures are compared one by one.
        EXPECT_EQ(category.kind, kind_of(entries.front().measure)) << category.name;
        std::vector<std::string> table_units;
        for (const Entry& entry : entries)
            table_units.emplace_back(entry.unit);
        // The names are compared as whole lists, so a unit that was added, dropped or moved is
        // reported once, with both lists in full.
        if (names_of(category) != table_units) {
            ADD_FAILURE() << "the units of " << category.name << ": the catalogue has "
                          << joined(names_of(category)) << ", the table " << joined(table_units);
            // The loop below reads both lists at the same index and could run past the shorter
            // one, so this category is left and the next one is checked.
            continue;
        }
        // Rates are compared exactly, with no tolerance, so a changed digit in either place shows.
        // Comparing inside EXPECT_TRUE leaves the wording of a failure to describe.
        for (std::size_t u = 0; u < entries.size(); ++u)
            EXPECT_TRUE(category.units[u].measure == entries[u].measure)
                << category.name << " " << entries[u].unit << ": the catalogue has "
                << describe(category.units[u].measure) << ", the table "
                << describe(entries[u].measure);
    }
}

// What keeps a conversion sound in any category, a new one too: unique names, a measure of the
// category's kind for each unit, positive finite rates and a base unit, and no two units of a
// formula category taken for the same unit.
TEST(UnitCatalogue, EveryUnitFitsItsCategorysKindOfConversion) {
    for (const tavrin::UnitCategory& category : unit_catalogue()) {
        EXPECT_FALSE(category.units.empty()) << category.name;
        std::set<std::string> names;
        // Collects the temperature or fuel units met so far in this category. Units with a rate
        // are not entered.
        std::vector<UnitMeasure> formula_units;
        bool has_base_unit = false;
        for (const tavrin::Unit& unit : category.units) {
            const std::string what = category.name + " " + unit.name;
            // insert reports false when the name is already in the set, which is how a repeated
            // unit shows up.
            EXPECT_TRUE(names.insert(unit.name).second) << what << " is listed twice";
            EXPECT_EQ(kind_of(unit.measure), category.kind) << what;
            if (const double* rate = std::get_if<double>(&unit.measure)) {
                // The target's rate is a divisor, so zero would spoil a conversion. A NaN fails as
                // well, because it is not greater than 0.
                EXPECT_TRUE(*rate > 0.0 && std::isfinite(*rate)) << what << ": " << *rate;
                has_base_unit = has_base_unit || *rate == 1.0;
                // Two units may share a rate, as g/cm³ and g/mL do with 1000, so units with a rate
                // skip the check for duplicates below.
                continue;
            }
            // Two measures are equal only if they hold the same type and the same value. A second
            // unit marked as Celsius, say, is found here even under another name.
            EXPECT_EQ(std::count(formula_units.begin(), formula_units.end(), unit.measure), 0)
                << what << " stands for a unit that another one already stands for";
            formula_units.push_back(unit.measure);
        }
        // Categories that convert by formula have no rates, so they are excused from having a unit
        // of rate 1.0.
        EXPECT_TRUE(has_base_unit || category.kind != ConversionKind::ratio)
            << category.name << " has no unit of rate 1.0";
    }
}

// Comparing addresses shows that the lookup returns the catalogue's own element and not a copy,
// and that repeated calls to unit_catalogue() give the same object. A name that differs in case,
// has a trailing blank or is empty gives a null pointer, which callers have to check for.
TEST(UnitCatalogue, LookupIsExactAndCaseSensitive) {
    for (const tavrin::UnitCategory& category : unit_catalogue())
        EXPECT_EQ(find_category(unit_catalogue(), category.name), &category);
    EXPECT_EQ(find_category(unit_catalogue(), "length"), nullptr);
    EXPECT_EQ(find_category(unit_catalogue(), "Length "), nullptr);
    EXPECT_EQ(find_category(unit_catalogue(), ""), nullptr);
}
