#pragma once

#include <gmpxx.h>

#include <cstddef>
#include <string>

namespace tavrin::testing {

// An integer as a failure message shows it: whole up to 40 digits, otherwise its sign, its size
// and its first digits, "a 1000001-digit integer 1000000000000…", so that a million-digit operand
// does not bury the message.
inline std::string short_integer_text(const mpz_class& n) {
    constexpr std::size_t whole = 40;
    constexpr std::size_t prefix = 12;
    std::string digits = mpz_class(abs(n)).get_str();
    if (digits.size() <= whole)
        return n.get_str();
    const std::string size = std::to_string(digits.size());
    digits.resize(prefix);
    return std::string(sgn(n) < 0 ? "minus " : "") + "a " + size + "-digit integer " + digits + "…";
}

} // namespace tavrin::testing
