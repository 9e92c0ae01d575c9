#pragma once

#include <string>
#include <string_view>

#include "calculator/engine/display_result.h"

namespace tavrin {

// Whether the display text is one of the two error texts, as a whole.
bool is_error_text(std::string_view display_text);

// Whether a key can only continue a text, never start one: "÷", "×", "-", "+", "%", ".", ")", "x²".
bool is_continuation_key(std::string_view key);

// The display text after pressing `key` on `display_text` (both UTF-8); the first rule that
// matches decides:
//   "C" gives "0"; "←" removes the last character, and a text of one character or none gives "0";
//   "±" removes a leading "-", leaves a lone "0" alone and otherwise puts "-" before the text;
//   "=" gives the result of the text, "Div by Zero" for a division by zero, "Error" for any other
//   failure; on an error text a continuation key changes nothing and any other key replaces it;
//   on a lone "0" a continuation key is appended and any other key replaces it;
//   otherwise the key is appended.
// Never throws a failure of the evaluation.
std::string next_display(std::string_view display_text, std::string_view key);

} // namespace tavrin
