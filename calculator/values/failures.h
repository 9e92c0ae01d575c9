#pragma once

#include <exception>

namespace tavrin {

// A division, floor division or remainder by zero, or zero raised to a negative power.
struct ZeroDivisionFailure : std::exception {
    const char* what() const noexcept override { return "division by zero"; }
};

// Every other failure of a computation: malformed text, unknown names, unsupported operations,
// conversions out of range, overflowing powers, digit limits, results too large to compute.
struct GeneralFailure : std::exception {
    const char* what() const noexcept override { return "general failure"; }
};

} // namespace tavrin
