#pragma once

namespace tavrin {

// Whether the byte `c` is one of the ASCII digits 0 to 9. No byte of a UTF-8 sequence outside
// ASCII is one, whatever the character it belongs to.
constexpr bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace tavrin
