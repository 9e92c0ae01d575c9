/*
 * Checks the two-line label that conversion_text makes from typed text, a category name, two unit
 * positions and the two unit names. The table tests run their rows through expect_labels, and
 * label_for looks up the positions so that a row can name its units. The tests for refused text,
 * bad positions and hand-made catalogues call conversion_text directly, since they need arguments
 * those helpers do not build. Together they pin the order of the checks: text that is no number
 * gives "Invalid Input" before an unknown category or position can give "Error".
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "converter/engine/conversion_text.h"
#include "converter/engine/unit_catalogue.h"
#include "tests/support/unit_positions.h"

using tavrin::conversion_text;
using tavrin::unit_catalogue;
using tavrin::unit_count;
using tavrin::unit_position;

namespace {

// One row of a table test. The units are given by name, so a row keeps its meaning if positions in
// the catalogue shift.
struct Case {
    std::string category;
    std::string from;
    std::string to;
    std::string typed;
    // The whole expected text, newline included. The line before the break echoes the parsed
    // value, with ".0" on a whole number, and the line after it holds the result, where 1 is plain
    // "1".
    std::string label;
};

// The label for units named as the boxes show them, at their catalogue positions.
std::string label_for(const Case& c) {
    // Position and name both come from the same field, so a row cannot pair one unit's position
    // with another unit's name.
    return conversion_text({c.typed, c.category, unit_position(c.category, c.from),
                            unit_position(c.category, c.to), c.from, c.to},
                           unit_catalogue());
}

// A failed row does not stop the loop. Each row reports from the same source line, so the message
// has to say which units and text it was.
void expect_labels(const std::vector<Case>& cases) {
    for (const Case& c : cases)
        EXPECT_EQ(label_for(c), c.label)
            << c.category << " " << c.from << " -> " << c.to << " [" << c.typed << "]";
}

} // namespace

// A rated value is multiplied by the rate of its own unit, then divided by the rate of the target:
// 100 cm is 100 * 0.01 / 1 = 1 m. The order shows at the edge of the range, where 1e308 ly to ly
// gives inf, although dividing the two equal rates first would have left the value alone.
TEST(ConversionText, RatedCategoriesMultiplyThenDivide) {
    // Uneven results come from the rates: an arcminute is entered as 0.0166667 degrees, so 60 of
    // them make 1.000002. A year of 31556952 s over a month of 2629746 s is exactly 12.
    expect_labels({
        {"Length", "cm", "m", "100", "100.0 cm =\n1 m"},
        {"Length", "mile", "km", "1", "1.0 mile =\n1.60934 km"},
        {"Length", "m", "km", " 1_000 ", "1000.0 m =\n1 km"},
        {"Length", "nm", "ly", "1", "1.0 nm =\n1.056970722e-25 ly"},
        {"Length", "ly", "ly", "1e308", "1e+308 ly =\ninf ly"}, // the product overflows
        {"Length", "m", "km", "inf", "inf m =\ninf km"},
        {"Length", "m", "m", "1e16", "1e+16 m =\n1e+16 m"},
        {"Length", "m", "m", "0.00001", "1e-05 m =\n1e-05 m"},
        {"Length", "nm", "nm", "5", "5.0 nm =\n5 nm"},
        {"Length", "m", "cm", "-0", "-0.0 m =\n-0 cm"},
        {"Length", "m", "cm", "-nan", "nan m =\nnan cm"},
        {"Weight", "kg", "lb", "2.5", "2.5 kg =\n5.51156105 lb"},
        {"Data", "GB", "MB", "1e3", "1000.0 GB =\n1024000 MB"},
        {"Data", "Byte", "KB", "1", "1.0 Byte =\n0.0009765625 KB"},
        {"Data", "PB", "Bit", "1", "1.0 PB =\n9.007199255e+15 Bit"},
        {"Time", "year", "month", "1", "1.0 year =\n12 month"},
        {"Angle", "Arcminute", "Degree", "60", "60.0 Arcminute =\n1.000002 Degree"},
        {"Density", "g/cm³", "g/mL", "2", "2.0 g/cm³ =\n2 g/mL"},
        {"Density", "g/cm³", "g/mL", "0.1", "0.1 g/cm³ =\n0.1 g/mL"},
        {"Luminance", "cd/m²", "Nit", "123.456", "123.456 cd/m² =\n123.456 Nit"},
        {"Charge", "C", "mAh", "3.6", "3.6 C =\n1 mAh"},
        {"Energy", "eV", "J", "1e-400", "0.0 eV =\n0 J"},
    });
}

// The source is turned into Celsius and then into the target: 212 F is (212 - 32) * 5 / 9 = 100 C,
// and 100 + 273.15 = 373.15 K. Fahrenheit to itself makes the same trip, so 1e-300 is lost when 32
// is subtracted and comes back as 0.
TEST(ConversionText, TemperatureGoesThroughCelsius) {
    expect_labels({
        {"Temperature", "C", "F", "100", "100.0 C =\n212 F"},
        {"Temperature", "F", "C", "-40", "-40.0 F =\n-40 C"},
        {"Temperature", "F", "K", "212", "212.0 F =\n373.15 K"},
        {"Temperature", "K", "F", "300", "300.0 K =\n80.33 F"},
        {"Temperature", "F", "C", "1e308", "1e+308 F =\ninf C"}, // (val - 32) * 5 overflows
        {"Temperature", "F", "F", "1e-300", "1e-300 F =\n0 F"},  // through Celsius and back
        {"Temperature", "C", "F", "nan", "nan C =\nnan F"},
        {"Temperature", "C", "C", "-0", "-0.0 C =\n-0 C"}, // untouched
        {"Temperature", "K", "K", "0", "0.0 K =\n0 K"},
        {"Temperature", "C", "K", "-273.15", "-273.15 C =\n0 K"},
        {"Temperature", "K", "C", "-inf", "-inf K =\n-inf C"},
    });
}

TEST(ConversionText, FuelInvertsAndKeepsZeroAtZero) {
    expect_labels({
        {"Fuel", "L/100km", "mpg (US)", "8", "8.0 L/100km =\n29.401875 mpg (US)"},
        {"Fuel", "L/100km", "mpg (UK)", "8", "8.0 L/100km =\n35.310125 mpg (UK)"},
        {"Fuel", "L/100km", "mpg (US)", "0", "0.0 L/100km =\n0 mpg (US)"},
        {"Fuel", "L/100km", "L/100km", "-0", "-0.0 L/100km =\n0 L/100km"},
        {"Fuel", "L/100km", "mpg (US)", "-inf", "-inf L/100km =\n-0 mpg (US)"},
        {"Fuel", "L/100km", "L/100km", "-8", "-8.0 L/100km =\n-8 L/100km"},
        {"Fuel", "mpg (US)", "L/100km", "30", "30.0 mpg (US) =\n7.8405 L/100km"},
        {"Fuel", "mpg (UK)", "L/100km", "30", "30.0 mpg (UK) =\n9.416033333 L/100km"},
        {"Fuel", "mpg (US)", "L/100km", "0", "0.0 mpg (US) =\n0 L/100km"},
        {"Fuel", "mpg (US)", "L/100km", "-0", "-0.0 mpg (US) =\n0 L/100km"},
        {"Fuel", "mpg (US)", "L/100km", "-inf", "-inf mpg (US) =\n-0 L/100km"},
        {"Fuel", "mpg (US)", "mpg (UK)", "30", "30.0 mpg (US) =\n36.02844206 mpg (UK)"},
        {"Fuel", "mpg (UK)", "mpg (US)", "30", "30.0 mpg (UK) =\n24.98026416 mpg (US)"},
        {"Fuel", "mpg (UK)", "mpg (US)", "0", "0.0 mpg (UK) =\n0 mpg (US)"},
        {"Fuel", "mpg (UK)", "mpg (US)", "-inf", "-inf mpg (UK) =\n0 mpg (US)"},
        {"Fuel", "mpg (US)", "mpg (US)", "-0", "-0.0 mpg (US) =\n-0 mpg (US)"},
        {"Fuel", "mpg (US)", "mpg (US)", "-30", "-30.0 mpg (US) =\n-30 mpg (US)"},
        {"Fuel", "mpg (US)", "mpg (UK)", "nan", "nan mpg (US) =\nnan mpg (UK)"},
    });
}

// Underscores, blanks and the script of the digits are gone once the text is a double, so
// "+.000_015" is echoed as 1.5e-05. The two lines also use different formats: 1e15 is written out
// in full in the echo but with an exponent in the result.
TEST(ConversionText, EchoesTheParsedValueNotTheTypedText) {
    expect_labels({
        {"Length", "m", "cm", "１２", "12.0 m =\n1200 cm"},               // full-width
        {"Length", "m", "cm", "١٢", "12.0 m =\n1200 cm"},                 // Arabic-Indic
        {"Length", "m", "cm", "\t\u00a012\u00a0\t", "12.0 m =\n1200 cm"}, // tabs, no-break spaces
        {"Length", "m", "m", "1e15", "1000000000000000.0 m =\n1e+15 m"},
        {"Length", "m", "m", "+.000_015", "1.5e-05 m =\n1.5e-05 m"},
        {"Length", "m", "m", "INFINITY", "inf m =\ninf m"},
    });
}

// Positions 3 and 4 are cm and m in Length, both valid, so the typed text alone can cause the
// refusal in the loop.
TEST(ConversionText, TextThatIsNoNumberIsInvalidInput) {
    for (const char* typed : {"", "   ", "1,5", "1 000", "0x10", "1e", "abc", "\xC0\xB1"})
        EXPECT_EQ(conversion_text({typed, "Length", 3, 4, "cm", "m"}, unit_catalogue()),
                  "Invalid Input")
            << typed;
    // The typed text is looked at first, before the category or the positions.
    EXPECT_EQ(conversion_text({"", "Nowhere", -1, 99, "", ""}, unit_catalogue()), "Invalid Input");
}

// 1 written with `bytes` bytes of UTF-8: a 1, zeros of one script, the exponent that takes them
// back, and spaces up to the length.
std::string one_written_in(std::size_t bytes, std::string_view zero) {
    std::string text = "1";
    std::size_t zeros = 0;
    // Eight bytes are held back for "e-" and a count of up to six digits. Without them the
    // exponent could pass the wanted length, and the unsigned subtraction below would wrap round
    // to a huge padding.
    for (; text.size() + zero.size() + 8 <= bytes; ++zeros)
        text += zero;
    // The exponent cancels the zeros, so the length grows while the value stays 1: three zeros
    // give "1000e-3".
    text += "e-" + std::to_string(zeros);
    // Trailing blanks are stripped by the parser, so they bring the text to the exact size without
    // changing its value.
    text.append(bytes - text.size(), ' ');
    return text;
}

// A number of exactly the longest length converts; one byte more is refused whole, whatever the
// text would read as, and before the category is looked at.
TEST(ConversionText, TextsPastTheLongestLengthAreInvalidInput) {
    using tavrin::longest_typed_value;
    const std::string at_limit = one_written_in(longest_typed_value, "0");
    EXPECT_EQ(conversion_text({at_limit, "Length", unit_position("Length", "m"),
                               unit_position("Length", "m"), "m", "m"},
                              unit_catalogue()),
              "1.0 m =\n1 m");
    // The Arabic-Indic zeros take two bytes each, so that text has about half as many characters
    // as bytes and shows that the limit counts bytes. The message prints the size because the text
    // itself can be millions of characters long.
    for (const std::string& past :
         {at_limit + " ", one_written_in(longest_typed_value + 1, "0"),
          one_written_in(longest_typed_value + 1, "\xD9\xA0"), // Arabic-Indic zeros
          std::string(4'000'000, '7')})
        EXPECT_EQ(conversion_text({past, "Nowhere", -1, 99, "", ""}, unit_catalogue()),
                  "Invalid Input")
            << past.size() << " bytes";
}

TEST(ConversionText, UnknownCategoriesAndPositionsAreErrors) {
    const tavrin::UnitCatalogue& catalogue = unit_catalogue();
    EXPECT_EQ(conversion_text({"1", "Nowhere", 0, 0, "a", "b"}, catalogue), "Error");
    EXPECT_EQ(conversion_text({"1", "length", 0, 0, "m", "m"}, catalogue), "Error"); // exact case
    EXPECT_EQ(conversion_text({"1", "", 0, 0, "", ""}, catalogue), "Error");
    for (const char* category : {"Temperature", "Fuel"}) {
        // Positions start at 0, so the count is itself the first position out of range. Each bad
        // position is paired with a valid 0, which tests the source and the target separately.
        const int past_last = unit_count(category);
        for (const auto& [from, to] :
             std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {past_last, 0}, {0, past_last}})
            EXPECT_EQ(conversion_text({"1", category, from, to, "x", "y"}, catalogue), "Error")
                << category << " " << from << " " << to;
    }
    const int past_last_length = unit_count("Length");
    EXPECT_EQ(conversion_text({"1", "Length", past_last_length, 0, "x", "m"}, catalogue), "Error");
    EXPECT_EQ(conversion_text({"1", "Length", 0, past_last_length, "nm", "x"}, catalogue), "Error");
    // Equal positions are no shortcut: a pair that is out of range is an error even though source
    // and target agree.
    EXPECT_EQ(conversion_text({"1", "Length", -1, -1, "", ""}, catalogue), "Error");
}

TEST(ConversionText, EachCategoryConvertsByItsOwnKindNotItsName) {
    using tavrin::ConversionKind;
    using tavrin::FuelMeasure;
    using tavrin::TemperatureScale;
    // Names and kinds are crossed on purpose: "Temperature" converts by rates here and "Warmth" by
    // the temperature formula. "Odd" and "Thirst" each hold one unit whose measure belongs to
    // another kind.
    const tavrin::UnitCatalogue custom = {
        {"Odd", ConversionKind::ratio, {{"a", TemperatureScale::celsius}, {"b", 2.0}}},
        {"Pair", ConversionKind::ratio, {{"a", 2.0}, {"b", 8.0}}},
        {"Temperature", ConversionKind::ratio, {{"a", 2.0}, {"b", 8.0}}},
        {"Warmth",
         ConversionKind::temperature,
         {{"F", TemperatureScale::fahrenheit}, {"C", TemperatureScale::celsius}}},
        {"Thirst", ConversionKind::fuel, {{"uk", FuelMeasure::mpg_uk}, {"us", 2.0}}},
    };
    // Only the given catalogue is consulted.
    EXPECT_EQ(conversion_text({"1", "Length", 0, 1, "nm", "µm"}, custom), "Error");
    // With an empty catalogue even a familiar category is unknown, so there is no falling back on
    // the built-in one.
    EXPECT_EQ(conversion_text({"100", "Temperature", 0, 1, "C", "F"}, {}), "Error");
    // 1 * 8 / 2 = 4. The next check runs the same rates the other way, 1 * 2 / 8 = 0.25, under the
    // name "Temperature".
    EXPECT_EQ(conversion_text({"1", "Pair", 1, 0, "b", "a"}, custom), "1.0 b =\n4 a");
    EXPECT_EQ(conversion_text({"1", "Temperature", 0, 1, "a", "b"}, custom), "1.0 a =\n0.25 b");
    // Fahrenheit stands first in this category, so the scale has to come from the unit's record
    // and not from its position.
    EXPECT_EQ(conversion_text({"212", "Warmth", 0, 1, "F", "C"}, custom), "212.0 F =\n100 C");
    // A unit whose record is not of its category's kind converts nothing, even to itself.
    EXPECT_EQ(conversion_text({"1", "Odd", 0, 1, "a", "b"}, custom), "Error");
    EXPECT_EQ(conversion_text({"1", "Odd", 0, 0, "a", "a"}, custom), "Error");
    // The unit with a rate still converts, 1 * 2 / 2 = 1, so one unfit record does not disable its
    // whole category.
    EXPECT_EQ(conversion_text({"1", "Odd", 1, 1, "b", "b"}, custom), "1.0 b =\n1 b");
    // Here the source fits and the target does not, the reverse of "Odd" from 0 to 1.
    EXPECT_EQ(conversion_text({"1", "Thirst", 0, 1, "uk", "us"}, custom), "Error");
}
