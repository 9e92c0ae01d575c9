#pragma once

#include <string_view>

namespace tavrin::fuzz {

// Whether `text` has the shape of a calculator result: an integer, a positional decimal, a
// binary64 text ("1e-05", "inf", "nan"), a complex text ("2j", "(1+0j)") or "()".
bool is_result_text(std::string_view text);

// A result text or one of the calculator's two error texts.
bool is_display_after_equals(std::string_view text);

} // namespace tavrin::fuzz
