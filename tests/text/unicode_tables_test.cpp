/*
 * Compares the digit and white space lookups with the Unicode data files for each value from 0 to
 * 0x10FFFF, so a character wrongly added to a table fails just as a missing one does.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>

#include "tests/support/unicode_data_oracle.h"
#include "text/unicode_decimal_digit.h"
#include "text/unicode_white_space.h"

namespace {

constexpr char32_t last_code_point = 0x10FFFF;

TEST(UnicodeTables, DecimalDigitsAreExactlyTheNdCharactersOfTheUnicodeData) {
    const std::map<char32_t, int> digits = unicode_data::decimal_digits();
    for (char32_t c = 0; c <= last_code_point; ++c) {
        const auto found = digits.find(c);
        const int expected = found == digits.end() ? -1 : found->second;
        // ASSERT stops at the first mismatch, so a wrong table gives one message and not
        // thousands.
        ASSERT_EQ(tavrin::unicode_digit_value(c), expected) << std::hex << std::uint32_t{c};
    }
    // char32_t can hold values past the last code point; they must count as no digit.
    EXPECT_EQ(tavrin::unicode_digit_value(last_code_point + 1), -1);
    EXPECT_EQ(tavrin::unicode_digit_value(0xFFFFFFFF), -1);
}

TEST(UnicodeTables, WhiteSpaceIsExactlyTheUnicodeProperty) {
    const std::set<char32_t> spaces = unicode_data::white_space();
    for (char32_t c = 0; c <= last_code_point; ++c)
        ASSERT_EQ(tavrin::is_unicode_white_space(c), spaces.count(c) != 0)
            << std::hex << std::uint32_t{c};
    EXPECT_FALSE(tavrin::is_unicode_white_space(0xFFFFFFFF));
}

} // namespace
