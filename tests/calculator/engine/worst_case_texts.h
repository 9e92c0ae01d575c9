#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "tests/support/repeated_text.h"

namespace tavrin {

// The display text of n + 1 sums of 2^4194303 nested in brackets, divided by 2^4194303 again (n + 1
// when it is computed): every 512 KB term is held until the innermost sum is done.
inline std::string nested_big_sums(std::size_t n) {
    std::string text = "(";
    text += repeat("2××4194303+(", n);
    text += "2××4194303";
    text += repeat(")", n);
    return text + ")÷÷2××4194303";
}

// `times` copies of `term` with a "+" between each two: a long sum of one costly term.
inline std::string sum_of(std::string_view term, std::size_t times) {
    return times == 0 ? std::string()
                      : repeat(std::string(term) + "+", times - 1) + std::string(term);
}

} // namespace tavrin
