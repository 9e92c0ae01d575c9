#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converter/engine/unit_catalogue.h"

using tavrin::find_category;
using tavrin::unit_catalogue;

TEST(UnitCatalogue, HoldsTwentyFourCategoriesInOrderWith136Units) {
    const std::vector<std::string> names = {
        "Length",   "Weight",      "Area",   "Volume",   "Time",        "Speed",
        "Data",     "Temperature", "Energy", "Pressure", "Angle",       "Force",
        "Power",    "Frequency",   "Charge", "Voltage",  "Capacitance", "Resistance",
        "Activity", "RadDose",     "Fuel",   "Flow",     "Density",     "Luminance"};
    ASSERT_EQ(unit_catalogue().size(), names.size());
    std::size_t units = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(unit_catalogue()[i].name, names[i]);
        units += unit_catalogue()[i].units.size();
    }
    EXPECT_EQ(units, 136u);
}

TEST(UnitCatalogue, RatedCategoriesHaveOnePositiveRatePerUnitAndABaseUnit) {
    const std::vector<std::pair<std::string, std::string>> bases = {
        {"Length", "m"},      {"Weight", "g"},        {"Area", "m²"},      {"Volume", "L"},
        {"Time", "s"},        {"Speed", "m/s"},       {"Data", "Bit"},     {"Energy", "J"},
        {"Pressure", "Pa"},   {"Angle", "Degree"},    {"Force", "N"},      {"Power", "W"},
        {"Frequency", "Hz"},  {"Charge", "C"},        {"Voltage", "V"},    {"Capacitance", "F"},
        {"Resistance", "Ω"},  {"Activity", "Bq"},     {"RadDose", "Sv"},   {"Flow", "m³/s"},
        {"Density", "kg/m³"}, {"Luminance", "cd/m²"}, {"Luminance", "Nit"}};
    for (const auto& [category_name, base] : bases) {
        const tavrin::UnitCategory* category = find_category(unit_catalogue(), category_name);
        ASSERT_NE(category, nullptr) << category_name;
        ASSERT_EQ(category->rates.size(), category->units.size()) << category_name;
        for (double rate : category->rates)
            EXPECT_GT(rate, 0.0) << category_name;
        bool found = false;
        for (std::size_t i = 0; i < category->units.size(); ++i)
            if (category->units[i] == base)
                found = category->rates[i] == 1.0;
        EXPECT_TRUE(found) << category_name << " " << base;
    }
}

TEST(UnitCatalogue, FormulaCategoriesHaveThreeUnitsInFixedOrderAndNoRates) {
    const tavrin::UnitCategory* temperature = find_category(unit_catalogue(), "Temperature");
    const tavrin::UnitCategory* fuel = find_category(unit_catalogue(), "Fuel");
    ASSERT_NE(temperature, nullptr);
    ASSERT_NE(fuel, nullptr);
    EXPECT_EQ(temperature->units, (std::vector<std::string>{"C", "F", "K"}));
    EXPECT_EQ(fuel->units, (std::vector<std::string>{"L/100km", "mpg (US)", "mpg (UK)"}));
    EXPECT_TRUE(temperature->rates.empty());
    EXPECT_TRUE(fuel->rates.empty());
}

TEST(UnitCatalogue, LookupIsExactAndCaseSensitive) {
    for (const tavrin::UnitCategory& category : unit_catalogue())
        EXPECT_EQ(find_category(unit_catalogue(), category.name), &category);
    EXPECT_EQ(find_category(unit_catalogue(), "length"), nullptr);
    EXPECT_EQ(find_category(unit_catalogue(), "Length "), nullptr);
    EXPECT_EQ(find_category(unit_catalogue(), ""), nullptr);
}

TEST(UnitCatalogue, ConventionalRatesAreKeptAsListed) {
    auto rate = [](const std::string& category_name, const std::string& unit) {
        const tavrin::UnitCategory* category = find_category(unit_catalogue(), category_name);
        for (std::size_t i = 0; i < category->units.size(); ++i)
            if (category->units[i] == unit)
                return category->rates[i];
        ADD_FAILURE() << category_name << " " << unit;
        return 0.0;
    };
    EXPECT_EQ(rate("Angle", "Radian"), 57.2957795);
    EXPECT_EQ(rate("Angle", "Arcminute"), 0.0166667);
    EXPECT_EQ(rate("Angle", "Arcsecond"), 0.000277778);
    EXPECT_EQ(rate("Speed", "km/h"), 0.277778);
    EXPECT_EQ(rate("Flow", "L/min"), 1.66667e-05);
    EXPECT_EQ(rate("Data", "KB"), 8192.0);
    EXPECT_EQ(rate("Data", "PB"), 9007199254740992.0);
    EXPECT_EQ(rate("Time", "month"), 2629746.0);
    EXPECT_EQ(rate("Time", "year"), 31556952.0);
    EXPECT_EQ(rate("Length", "ly"), 9461000000000000.0);
    EXPECT_EQ(rate("Charge", "C"), 1.0);
    EXPECT_EQ(rate("Capacitance", "F"), 1.0);
}
