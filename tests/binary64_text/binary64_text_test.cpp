/*
 * Tests both directions between binary64 values and decimal text. Tables of chosen cases fix the
 * layout of the text and the rounding at its limits. A seeded random sweep then ties the two
 * together: each value is written, read back and compared, and its digits are held against those
 * of the standard library.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "binary64_text/nearest_binary64.h"
#include "binary64_text/shortest_text.h"

namespace tavrin {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

TEST(ShortestText, ShowsEachFormAsDocumented) {
    // Neighbouring cases mark where the layout changes: 0.0001 is still positional and 1e-05 is
    // not, 1234567890123456.0 is and 1e+16 is not.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {2.0, "2.0"},
        {0.1, "0.1"},
        {0.0001, "0.0001"},
        {1e-5, "1e-05"},
        {1234567890123456.0, "1234567890123456.0"},
        {1e16, "1e+16"},
        {1e15 + 0.5, "1000000000000000.5"},
        {100.0, "100.0"},
        {0.00015, "0.00015"},
        {1.25e20, "1.25e+20"},
        {1.5e-7, "1.5e-07"},
        {1e300, "1e+300"},
        {-2.5, "-2.5"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {infinity, "inf"},
        {-infinity, "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shortest_text(c.value), c.text) << c.text;
    }
    EXPECT_EQ(shortest_text_without_point_zero(1.0), "1");
    EXPECT_EQ(shortest_text_without_point_zero(-0.0), "-0");
    EXPECT_EQ(shortest_text_without_point_zero(2.5), "2.5");
}

// The significant digits of a text, without sign, point, exponent and the zeros around them.
std::string significant_digits(std::string_view text) {
    // Without an exponent the search gives npos, and substr then keeps the whole text.
    text = text.substr(0, text.find_first_of("eE"));
    std::string digits;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    // "0.00015" yields "000015" and then "15", the same as "1.5e-04". For nothing but zeros the
    // first erase already empties the string, and in the second npos + 1 wraps to 0, which is
    // harmless.
    digits.erase(0, digits.find_first_not_of('0'));
    digits.erase(digits.find_last_not_of('0') + 1);
    return digits;
}

// Over random bit patterns of every exponent: the text reads back as the same binary64 and has
// the digits of the shortest round trip that std::to_chars gives.
TEST(ShortestText, ReadsBackAsTheSameValueWithTheShortestDigits) {
    std::mt19937_64 random(20260101);
    for (int i = 0; i < 100000; ++i) {
        // The shift clears the sign bit and leaves every exponent possible, those of infinity and
        // NaN included.
        const double value = std::bit_cast<double>(random() >> 1); // positive
        // Written as a negation because a comparison with NaN is false, so this skips both NaN and
        // infinity.
        if (!(value < infinity)) {
            continue;
        }
        const std::string text = shortest_text(value);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(nearest_binary64(text)),
                  std::bit_cast<std::uint64_t>(value))
            << text;
        char buffer[64];
        const auto end =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
        // to_chars writes no terminator, hence the view up to end. The layouts may differ, so only
        // digits are compared; the position of the point is covered by reading the text back
        // above.
        ASSERT_EQ(significant_digits(text), significant_digits(std::string_view(buffer, end)))
            << text;
    }
}

TEST(NearestBinary64, RoundsHalfwayToEvenAndSaturatesAtTheEnds) {
    // Above 2^53 = 9007199254740992 the spacing is 2, so odd integers lie halfway, and one nonzero
    // digit far behind the point tips the result upwards. 2.4703282292062328e-324 is just over
    // half the smallest subnormal and so rounds up to it.
    const struct {
        const char* numeral;
        double value;
    } cases[] = {
        {"9007199254740993", 9007199254740992.0}, // halfway: to the even neighbour below
        {"9007199254740995", 9007199254740996.0}, // halfway: to the even neighbour above
        {"9007199254740993.0000000000000000000001", 9007199254740994.0},
        {"0.1", 0.1},
        {"1E2", 100.0},
        {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
        {"2.4703282292062328e-324", std::numeric_limits<double>::denorm_min()},
        {"1e-400", 0.0},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"1e400", infinity},
    };
    for (const auto& c : cases) {
        // Compared as bits, since == would take 0.0 and -0.0 for equal.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(nearest_binary64(c.numeral)),
                  std::bit_cast<std::uint64_t>(c.value))
            << c.numeral;
    }
}

} // namespace
} // namespace tavrin
