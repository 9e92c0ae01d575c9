#pragma once

#include <gmpxx.h>

#include <string>

#include "binary64_text/shortest_text.h"
#include "calculator/values/value.h"

namespace tavrin::testing {

// Short constructors for operands.
inline Value big_integer(const std::string& digits) {
    return mpz_class(digits);
}
inline Value integer(long n) {
    return mpz_class(n);
}
// A rational from "p/q" or "p", brought to lowest terms as the value kinds require.
inline Value rational(const std::string& text) {
    mpq_class q(text);
    q.canonicalize();
    return q;
}
inline Value floating(double x) {
    return x;
}
inline Value complex(double re, double im) {
    return Complex{re, im};
}

// The kind and the exact value, for comparing results: "integer -4", "rational 3/2",
// "floating -0.0", "complex (1.0000000000000002, 1.7320508075688772)", "empty group".
inline std::string description(const Value& value) {
    switch (kind_of(value)) {
    case Kind::integer:
        return "integer " + std::get<mpz_class>(value).get_str();
    case Kind::rational:
        return "rational " + std::get<mpq_class>(value).get_str();
    case Kind::floating:
        return "floating " + shortest_text(std::get<double>(value));
    case Kind::complex: {
        const Complex z = std::get<Complex>(value);
        return "complex (" + shortest_text(z.re) + ", " + shortest_text(z.im) + ")";
    }
    case Kind::empty_group:
        break;
    }
    return "empty group";
}

} // namespace tavrin::testing
