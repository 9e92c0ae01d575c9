#pragma once

namespace tavrin {

// White space around a typed number: the characters with the Unicode White_Space property
// (U+0009..U+000D, U+0020, U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029, U+202F,
// U+205F, U+3000) and the ASCII information separators U+001C..U+001F, which the usual float
// parsers strip as well (their bidirectional class is a separator). U+180E, U+200B and U+FEFF
// are not white space.
bool is_unicode_white_space(char32_t c);

} // namespace tavrin
