/*
 * Converts between UTF-8 bytes and code points, one code point per call. The decoder takes the
 * sequence length and the top bits from the lead byte, then adds six bits per continuation byte;
 * the encoder splits a value the same way, without checking it.
 */
#include "text/utf8.h"

namespace tavrin {

std::optional<char32_t> next_code_point(std::string_view text, std::size_t& position) {
    // Unsigned, because where char is signed a byte from 0x80 up would be negative and pass as
    // ASCII below.
    const auto lead = static_cast<unsigned char>(text[position++]);
    if (lead < 0x80)
        return lead;

    int continuation = 0;
    char32_t value = 0;
    char32_t smallest = 0; // the smallest value this length may encode (no overlong forms)
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuation = 1;
        value = lead & 0x1F;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuation = 2;
        value = lead & 0x0F;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuation = 3;
        value = lead & 0x07;
        smallest = 0x10000;
    } else {
        return std::nullopt; // continuation byte, C0/C1 overlong lead, or F5..FF
    }

    // For E2 82 AC the value goes 0x02, 0x82, 0x20AC.
    for (int i = 0; i < continuation; ++i) {
        if (position >= text.size())
            return std::nullopt;
        const auto byte = static_cast<unsigned char>(text[position]);
        if (!is_continuation_byte(text[position]))
            return std::nullopt;
        value = (value << 6) | (byte & 0x3F);
        ++position;
    }
    // The lead byte alone can't rule these out: E0 80 80 gives 0, ED A0 80 gives 0xD800 and F4 90
    // 80 80 gives 0x110000.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    return value;
}

void append_code_point(std::string& text, char32_t c) {
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // At most U+10FFFF, `c` leaves at most 4 here, so the lead byte ends at F4.
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace tavrin
