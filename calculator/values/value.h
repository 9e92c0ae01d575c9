#pragma once

#include <gmpxx.h>

#include <variant>

namespace tavrin {

// A complex value: two binary64 parts.
struct Complex {
    double re = 0.0;
    double im = 0.0;
};

// What the empty pair "()" evaluates to; its text is "()".
struct EmptyGroup {};

// A value of the calculator's expression language: exactly one of an exact integer, an exact
// rational in lowest terms (it stays a rational when integral), a binary64, a complex value, or
// the empty group.
using Value = std::variant<mpz_class, mpq_class, double, Complex, EmptyGroup>;

enum class Kind { integer, rational, floating, complex, empty_group };

inline Kind kind_of(const Value& value) {
    return static_cast<Kind>(value.index());
}

} // namespace tavrin
