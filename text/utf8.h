#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavrin {

// Decodes the UTF-8 sequence that starts at `text[position]` and advances `position` past it.
// Strict: overlong forms, surrogates (U+D800..U+DFFF), values above U+10FFFF, stray continuation
// bytes and truncated sequences give std::nullopt (and leave `position` unspecified).
// Precondition: position < text.size().
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& position);

// Appends the UTF-8 encoding of `c` to `text`. Precondition: `c` is a Unicode scalar value (at
// most U+10FFFF and not a surrogate).
void append_code_point(std::string& text, char32_t c);

// Whether a byte continues a UTF-8 sequence (10xxxxxx) rather than beginning one.
constexpr bool is_continuation_byte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace tavrin
