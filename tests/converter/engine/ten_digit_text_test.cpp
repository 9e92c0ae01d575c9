/*
 * Checks how ten_digit_text writes a double, by comparing a table of values with their exact
 * expected texts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "converter/engine/ten_digit_text.h"

using tavrin::ten_digit_text;

// Positional form is used from 0.0001 up to ten digits before the point, and an exponent of at
// least two digits outside that range. The choice is made after rounding, so 9999999999.5 becomes
// "1e+10".
TEST(TenDigitText, RoundsToTenSignificantDigitsAndDropsTrailingZeros) {
    // 0.1 + 0.2 is slightly above 0.3 as a double, but the excess lies beyond the tenth digit.
    // Zero keeps its minus sign, while a negative NaN loses it.
    const std::vector<std::pair<double, std::string>> cases = {
        {1.0, "1"},
        {1024000.0, "1024000"},
        {-2.5, "-2.5"},
        {123.456, "123.456"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.3333333333"},
        {2.0 / 3.0, "0.6666666667"},
        {0.0009765625, "0.0009765625"},
        {0.0001, "0.0001"},
        {1e-5, "1e-05"},
        {0.0000999999999996, "0.0001"}, // rounds up into positional range
        {0.00009999999999, "9.999999999e-05"},
        {1.056970722e-25, "1.056970722e-25"},
        {1.5e-300, "1.5e-300"},
        {std::numeric_limits<double>::denorm_min(), "4.940656458e-324"},
        {std::numeric_limits<double>::max(), "1.797693135e+308"},
        {1234567890.0, "1234567890"},
        {1234567890.5, "1234567890"}, // tie, to even
        {1234567891.5, "1234567892"}, // tie, to even
        {12345678905.0, "1.23456789e+10"},
        {12345678915.0, "1.234567892e+10"},
        {999999999.96, "1000000000"},
        {9999999999.5, "1e+10"}, // the exponent is that of the rounded value
        {12345678901.0, "1.23456789e+10"},
        {1e16, "1e+16"},
        {1e100, "1e+100"},
        {-1e-100, "-1e-100"},
        {0x1p-20, "9.536743164e-07"},
        {0.0, "0"},
        {-0.0, "-0"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {-std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(ten_digit_text(value), text) << value;
}
