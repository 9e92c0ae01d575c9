#pragma once

#include <string>

#include "calculator/values/value.h"

namespace tavrin {

// The text the calculator shows for a value: a rational through its 28-digit decimal quotient,
// positional, without trailing zeros or a bare point; an integer as its digits (GeneralFailure
// beyond 4300 digits); a floating value as its shortest round-trip text; a complex value as
// "2j" or "(1+0j)"; the empty group as "()".
std::string result_text(const Value& value);

} // namespace tavrin
