/*
 * Classifies a code point by comparisons alone, with no table or state, settling everything below
 * U+0085 before the switch.
 */
#include "text/unicode_white_space.h"

namespace tavrin {

bool is_unicode_white_space(char32_t c) {
    if (c <= 0x20)
        return (c >= 0x09 && c <= 0x0D) || c == 0x20;
    // ASCII letters, digits and signs leave here: '7' is 0x37.
    if (c < 0x85)
        return false;
    switch (c) {
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

} // namespace tavrin
