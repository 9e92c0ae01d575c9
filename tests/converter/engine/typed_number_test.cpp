/*
 * Checks parse_typed_number, which turns typed UTF-8 text into a double or into an empty optional
 * when the text is no number. Tables cover the accepted and refused forms, and Unicode tables
 * supply the digits and white space, so those expectations do not come from the parser. Decimal
 * and power build exact digit strings hundreds of digits long for values that lie halfway between
 * two doubles, where a single ignored digit would change the rounding. Where the sign of zero or
 * the last bit matters, results are compared through bits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "converter/engine/typed_number.h"
#include "tests/support/unicode_data_oracle.h"
#include "text/utf8.h"

using tavrin::parse_typed_number;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Comparing bit patterns tells -0.0 from 0.0, which == treats as equal. Copying the bytes is the
// well-defined way to read them as an integer.
std::uint64_t bits(double value) {
    std::uint64_t result = 0;
    std::memcpy(&result, &value, sizeof value);
    return result;
}

// The UTF-8 encoding of one code point.
std::string utf8(char32_t c) {
    std::string text;
    tavrin::append_code_point(text, c);
    return text;
}

// Exact decimal digits of a product of small factors, in base-10^9 limbs (least significant first).
class Decimal {
  public:
    // The value is stored as one limb without being split, so it has to be below 10^9 for text()
    // to be right.
    explicit Decimal(std::uint32_t value) : limbs_{value} {}
    // Multiplies in place from the lowest limb up, and returns the object so that calls can be
    // chained. A limb is below 10^9, so the factor must be small enough for limb * factor + carry
    // to fit in 64 bits; 134217729, the largest used here, gives about 1.3e17.
    Decimal& times(std::uint64_t factor) {
        std::uint64_t carry = 0;
        for (std::uint64_t& limb : limbs_) {
            const std::uint64_t product = limb * factor + carry;
            limb = product % kBase;
            carry = product / kBase;
        }
        // What is left over may need more than one new limb, hence a loop. For example, 999999999
        // times 2 leaves 999999998 in the limb and appends a new limb of 1.
        while (carry) {
            limbs_.push_back(carry % kBase);
            carry /= kBase;
        }
        return *this;
    }
    std::string text() const {
        // The highest limb is printed without padding, so the text has no leading zeros.
        std::string result = std::to_string(limbs_.back());
        // The test comes before the decrement, so the first index is the second highest limb, and
        // a number of one limb skips the loop without wrapping below zero.
        for (std::size_t i = limbs_.size() - 1; i-- > 0;) {
            const std::string limb = std::to_string(limbs_[i]);
            // Lower limbs need their leading zeros: the limbs {5, 1} stand for 1000000005, not for
            // 15.
            result += std::string(9 - limb.size(), '0') + limb;
        }
        return result;
    }

  private:
    static constexpr std::uint64_t kBase = 1'000'000'000;
    std::vector<std::uint64_t> limbs_;
};

// Plain repeated multiplication, exact at any size; an exponent of 0 gives 1.
Decimal power(std::uint32_t base, int exponent) {
    Decimal result(1);
    for (int i = 0; i < exponent; ++i)
        result.times(base);
    return result;
}

struct Accepted {
    std::string text;
    double value;
};

} // namespace

TEST(TypedNumber, AcceptsTheDecimalAndSpecialForms) {
    // Numbers too large or too small for a double are still numbers: they become infinity or zero
    // and are not refused. An exponent too long for any integer type follows the same rule, and a
    // zero mantissa stays 0 whatever its exponent.
    const std::vector<Accepted> cases = {
        {"12", 12.0},
        {"12.", 12.0},
        {"12.5", 12.5},
        {".5", 0.5},
        {"5.", 5.0},
        {"+1.5E3", 1500.0},
        {"-.5e-3", -0.0005},
        {"1e+5", 100000.0},
        {"5.e3", 5000.0},
        {"007", 7.0},
        {"1_000", 1000.0},
        {"1_000.000_1", 1000.0001},
        {"1e1_0", 1e10},
        {"1_2_3.4_5e-0_1", 12.345},
        {"INF", kInf},
        {"inf", kInf},
        {"-Infinity", -kInf},
        {"+iNfInItY", kInf},
        {"1e400", kInf},
        {"-1e400", -kInf},
        {"1e-400", 0.0},
        {"0.1", 0.1},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
        {"2.2250738585072014e-308", std::numeric_limits<double>::min()},
        {"1e99999999999999999999999", kInf},
        {"1e-99999999999999999999999", 0.0},
        {"0e99999999999999999999999", 0.0},
        {"9007199254740993", 9007199254740992.0}, // tie between 2^53 and 2^53 + 2: even
        {"9007199254740995", 9007199254740996.0}, // tie between 2^53 + 2 and 2^53 + 4: even
        {"9007199254740993.0000000000000000000001", 9007199254740994.0},
    };
    for (const Accepted& c : cases) {
        const std::optional<double> value = parse_typed_number(c.text);
        // Leaves the test here on a refusal, because the next line reads the value out of the
        // optional.
        ASSERT_TRUE(value.has_value()) << c.text;
        // Bit equality asks for the nearest double exactly; a result off by one in the last place
        // fails.
        EXPECT_EQ(bits(*value), bits(c.value)) << c.text << " gave " << *value;
    }
}

TEST(TypedNumber, SignedZerosAndNotANumber) {
    const std::vector<std::pair<std::string, bool>> zeros = {
        {"0", false}, {"-0", true}, {"+0.0", false}, {"-0e5", true}, {"-1e-400", true}};
    // The sign survives even when the digits do not: "-1e-400" is too small for a double and
    // becomes -0.0.
    for (const auto& [text, negative] : zeros) {
        const std::optional<double> value = parse_typed_number(text);
        ASSERT_TRUE(value.has_value()) << text;
        EXPECT_EQ(*value, 0.0) << text;
        // The comparison with 0.0 above holds for both zeros, so the sign needs a check of its
        // own.
        EXPECT_EQ(std::signbit(*value), negative) << text;
    }
    // A NaN is unequal to itself, so it is recognised with isnan. Its sign is left open.
    for (const char* text : {"nan", "NaN", "-nan", "+NAN"}) {
        const std::optional<double> value = parse_typed_number(text);
        ASSERT_TRUE(value.has_value()) << text;
        EXPECT_TRUE(std::isnan(*value)) << text;
    }
}

TEST(TypedNumber, RefusesEverythingElse) {
    // An underscore must stand between two digits, which rules out "1_", "1__0", "1_.5" and
    // "1e_5". Blanks inside the number are refused, and so are characters that have a numeric
    // value without being decimal digits, such as "½", "²" and "Ⅻ".
    const std::vector<std::string> refused = {
        "",     " ",      "\t\n",    "_1",        "1_",    "1__0",       "1_.5",  "1._5",   "1.5_",
        "1e_5", "1e5_",   "_.5",     "1,5",       "1 000", "0x10",       "1e",    "1E+",    "1e+",
        "1e-",  "nan(1)", "infinit", "infinityy", "in f",  "+",          "-",     ".",      "+.",
        "e5",   ".e5",    "--1",     "+-1",       "-+1",   "1-",         "1.2.3", "1e5e5",  "1e5.5",
        "+ 1",  "- 1",    "1 .5",    "1. 5",      "1e 5",  "١ ٢",        "١,٥",   "٫٥",     "nan1",
        "1nan", "∞",      "１e",     "½",         "²",     "1²",         "Ⅻ",     "1_000_", "0b1",
        "1f",   "1d",     "inf_",    "n_an",      "1'000", "1\u00a0000",
    };
    for (const std::string& text : refused)
        EXPECT_FALSE(parse_typed_number(text).has_value()) << "[" << text << "]";
    // The explicit length keeps the NUL byte in the string; built from the bare literal, the text
    // would end before it and be a valid "1".
    EXPECT_FALSE(parse_typed_number(std::string("1\0", 2)).has_value());
}

TEST(TypedNumber, ReadsEveryUnicodeDecimalDigitAsItsAsciiDigit) {
    // Every run of ten decimal digits, from ASCII to Segmented Digits, read from the Unicode data.
    const std::map<char32_t, int> digits = unicode_data::decimal_digits();
    ASSERT_EQ(digits.size(), 680u); // Unicode 15: 68 runs of ten
    const auto is_digit = [&](char32_t c) { return digits.count(c) != 0; };
    int runs = 0;
    for (const auto& [zero, value] : digits) {
        // A zero marks the start of a run, and the other nine digits are reached from it by adding
        // to the code point.
        if (value != 0)
            continue;
        ++runs;
        std::string all_ten; // "0123456789" in this script
        for (char32_t d = 0; d < 10; ++d)
            all_ten += utf8(zero + d);
        const std::optional<double> parsed = parse_typed_number(all_ten);
        ASSERT_TRUE(parsed.has_value()) << std::hex << std::uint32_t{zero};
        // The ten digits differ, so a wrongly mapped one changes the sum. The leading zero is
        // allowed and adds nothing.
        EXPECT_EQ(*parsed, 123456789.0) << std::hex << std::uint32_t{zero};
        // The code points just outside the run are no digits (unless another run starts there).
        if (!is_digit(zero - 1)) {
            EXPECT_FALSE(parse_typed_number(utf8(zero - 1)).has_value())
                << std::hex << std::uint32_t{zero};
        }
        // A digit range one too long at its upper end would accept this code point as a digit.
        if (!is_digit(zero + 10)) {
            EXPECT_FALSE(parse_typed_number(utf8(zero + 10)).has_value())
                << std::hex << std::uint32_t{zero};
        }
    }
    EXPECT_EQ(runs, 68);
    // Scripts may be mixed, and every syntax rule applies to the mapped digits.
    EXPECT_EQ(parse_typed_number("１２"), 12.0);     // full-width
    EXPECT_EQ(parse_typed_number("١٢"), 12.0);       // Arabic-Indic
    EXPECT_EQ(parse_typed_number("-१.५e२"), -150.0); // Devanagari
    EXPECT_EQ(parse_typed_number("𝟏_𝟎𝟎𝟎"), 1000.0);  // mathematical bold
    EXPECT_EQ(parse_typed_number("1٢३"), 123.0);
    EXPECT_FALSE(parse_typed_number("１__０").has_value());
    EXPECT_FALSE(parse_typed_number("ＩＮＦ").has_value()); // full-width letters are no letters
}

TEST(TypedNumber, StripsUnicodeWhiteSpaceAroundTheNumberOnly) {
    // White_Space from the Unicode data.
    const std::set<char32_t> spaces = unicode_data::white_space();
    // Stops here if the data did not load as expected, since a loop over an empty set would pass
    // without testing anything.
    ASSERT_EQ(spaces.size(), 25u);
    for (char32_t space : spaces) {
        // The same character is tried before and after the number, then between two digits, where
        // it has to make the text invalid.
        EXPECT_EQ(parse_typed_number(utf8(space) + "1_000" + utf8(space)), 1000.0)
            << std::hex << std::uint32_t{space};
        const std::string inner = utf8(space);
        EXPECT_FALSE(parse_typed_number(std::string("1").append(inner).append("0")).has_value())
            << std::hex << std::uint32_t{space};
    }
    EXPECT_EQ(parse_typed_number(" \t\u00a0\u3000-inf\r\n\u2029"), -kInf);
    // Format characters, the ASCII information separators and other look-alikes are not white
    // space.
    for (std::uint32_t other :
         {0x08, 0x1C, 0x1D, 0x1E, 0x1F, 0x7F, 0x180E, 0x200B, 0x200C, 0x2060, 0xFEFF})
        EXPECT_FALSE(parse_typed_number(utf8(other) + "1").has_value()) << std::hex << other;
}

TEST(TypedNumber, InvalidUtf8IsNotANumber) {
    // Some literals are split in two because a hex escape takes in every hex digit that follows:
    // "\xFF1" would be read as one escape and not as a byte followed by "1".
    for (const char* text : {
             "1\x80",        // stray continuation byte
             "\xC0\xB1",     // overlong "1"
             "\xE0\x80\xB1", // overlong "1"
             "\xEF\xBC",     // truncated full-width digit
             "\xED\xA0\x80"
             "1",                // surrogate
             "\xF4\x90\x80\x80", // above U+10FFFF
             "\xFF"
             "1",            //
             "\xC2\xA0\xC2", // no-break space, then a truncated sequence
         })
        EXPECT_FALSE(parse_typed_number(text).has_value());
}

TEST(TypedNumber, RoundsLongNumeralsCorrectlyAtTheEdgesOfTheRange) {
    const double denorm_min = std::numeric_limits<double>::denorm_min();
    // 2^-1075 = 5^1075 * 10^-1075 is exactly half the smallest subnormal: a tie, to even (zero).
    const std::string half_denorm_min = power(5, 1075).text() + "e-1075";
    EXPECT_EQ(bits(*parse_typed_number(half_denorm_min)), bits(0.0));
    // Rounding to zero keeps the minus sign, which a comparison with == would not show.
    EXPECT_EQ(bits(*parse_typed_number("-" + half_denorm_min)), bits(-0.0));
    const std::string digits = power(5, 1075).text(); // 752 digits
    // Adds 23 digits and lowers the exponent by 23, so the value lies above the tie by one unit in
    // its last digit. Dropping the tail would make it a tie again and give zero.
    EXPECT_EQ(*parse_typed_number(digits + "00000000000000000000001e-1098"), denorm_min);
    // 3 * 2^-1075 lies halfway between 1 and 2 times the smallest subnormal: to even (2).
    EXPECT_EQ(*parse_typed_number(power(5, 1075).times(3).text() + "e-1075"), 2 * denorm_min);

    // (2^54 - 1) * 2^970 lies halfway between the largest finite value and 2^1024: to even (inf).
    const std::string overflow_tie = power(2, 970).times(134217727).times(134217729).text();
    // The factors 2^27 - 1 and 2^27 + 1 multiply to 2^54 - 1. They are applied one at a time
    // because the whole product would overflow the 64-bit step in times().
    EXPECT_EQ(*parse_typed_number(overflow_tie), kInf);
    EXPECT_EQ(*parse_typed_number("-" + overflow_tie + ".0"), -kInf);
    std::string just_below = overflow_tie;
    // Lowering one character is enough because no borrow is needed: 2^970 ends in 4 and 2^54 - 1
    // in 3, so the product ends in 2.
    just_below.back() = static_cast<char>(just_below.back() - 1);
    EXPECT_EQ(*parse_typed_number(just_below), std::numeric_limits<double>::max());
}

TEST(TypedNumber, LongTextsStayCorrect) {
    const std::string thirty_thousand_zeros(30000, '0');
    EXPECT_EQ(parse_typed_number(thirty_thousand_zeros + "1.5"), 1.5);
    // The 1 stands at decimal place 30001, which the exponent cancels exactly. Neither the digits
    // nor the exponent alone shows that the value is 1.
    EXPECT_EQ(parse_typed_number("0." + thirty_thousand_zeros + "1e30001"), 1.0);
    EXPECT_EQ(parse_typed_number("1" + thirty_thousand_zeros + "e-30000"), 1.0);
    EXPECT_EQ(parse_typed_number("1" + thirty_thousand_zeros), kInf);
    // Leading zeros in the exponent count for nothing, so this is 1e2, however long the exponent
    // is.
    EXPECT_EQ(parse_typed_number("1e" + thirty_thousand_zeros + "2"), 100.0);
    EXPECT_EQ(parse_typed_number("1e-" + thirty_thousand_zeros + "2"), 0.01);
    // The exponent is 10^30000, beyond any integer type, and still has to act as a very large
    // number. Its negative counterpart below gives -0.0.
    EXPECT_EQ(parse_typed_number("1e" + thirty_thousand_zeros + "1" + thirty_thousand_zeros), kInf);
    EXPECT_EQ(bits(*parse_typed_number("-1e-1" + thirty_thousand_zeros)), bits(-0.0));
    // 2^53 + 1 is a tie (to even, 2^53); a 1 after 30,000 zeros puts it above the tie.
    EXPECT_EQ(parse_typed_number("9007199254740993." + thirty_thousand_zeros), 9007199254740992.0);
    EXPECT_EQ(parse_typed_number("9007199254740993." + thirty_thousand_zeros + "1"),
              9007199254740994.0);

    std::string underscored = "1";
    // Each zero has its own underscore, so the separator rule is applied 10,000 times before the
    // exponent brings the value back to 1.
    for (int i = 0; i < 10000; ++i)
        underscored += "_0";
    EXPECT_EQ(parse_typed_number(underscored + "e-10000"), 1.0);

    std::string full_width; // 30,000 characters: 1 and full-width zeros, then a refused tail
    full_width += "1";
    // Each full-width zero is three bytes long, so the 30,000 characters take 89,998 bytes.
    for (int i = 0; i < 29999; ++i)
        full_width += "\xEF\xBC\x90";
    EXPECT_EQ(parse_typed_number(full_width + "e-29999"), 1.0);
    EXPECT_FALSE(parse_typed_number(full_width + "x").has_value());

    const std::string blanks(30000, ' ');
    EXPECT_EQ(parse_typed_number(blanks + "7" + blanks), 7.0);
    // A long stretch of blanks followed by another digit lies inside the text and is not trailing
    // space, so the whole text is refused.
    EXPECT_FALSE(parse_typed_number(blanks + "7" + blanks + "7").has_value());
    EXPECT_FALSE(parse_typed_number(blanks).has_value());
    EXPECT_FALSE(parse_typed_number(std::string(30000, '_')).has_value());
    EXPECT_FALSE(parse_typed_number(std::string(30000, '.')).has_value());
}
