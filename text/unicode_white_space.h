#pragma once

namespace tavrin {

// White space around a typed number: exactly the characters with the Unicode White_Space
// property (U+0009..U+000D, U+0020, U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029,
// U+202F, U+205F, U+3000). The ASCII information separators U+001C..U+001F, U+180E, U+200B and
// U+FEFF are not white space.
bool is_unicode_white_space(char32_t c);

} // namespace tavrin
