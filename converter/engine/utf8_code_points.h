#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tavrin {

// Decodes the UTF-8 sequence that starts at `text[position]` and advances `position` past it.
// Strict: overlong forms, surrogates (U+D800..U+DFFF), values above U+10FFFF, stray continuation
// bytes and truncated sequences give std::nullopt (and leave `position` unspecified).
// Precondition: position < text.size().
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& position);

} // namespace tavrin
