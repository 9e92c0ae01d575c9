#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace tavrin {

// A number held exactly as a 256-bit two's complement integer in units of 2^-192: three limbs of
// fraction and a signed limb of integer part, least significant limb first. The third step of
// the elementary functions, after binary64 and double-double: about 150 correct bits, with every
// error an integer number of units that the code bounds by counting, and no rounding mode or
// contraction of floating-point operations involved.
struct Fixed {
    std::array<std::uint64_t, 4> limbs{};
};

// A fraction in [0, 1) of three limbs, for constants: (l0 + l1 2^64 + l2 2^128) 2^-192.
constexpr Fixed fraction(std::uint64_t l0, std::uint64_t l1, std::uint64_t l2) {
    return Fixed{{l0, l1, l2, 0}};
}

// x exactly, for |x| < 2^63 whose lowest bit is at least 2^-192 (else empty).
std::optional<Fixed> fixed_of(double x);

// n exactly, for |n| < 2^63.
Fixed fixed_of_integer(std::int64_t n);

bool is_negative(const Fixed& a);
Fixed add(const Fixed& a, const Fixed& b);
Fixed subtract(const Fixed& a, const Fixed& b);
Fixed negate(const Fixed& a);
Fixed magnitude(const Fixed& a);
bool less(const Fixed& a, const Fixed& b);

// a * b rounded down to a unit, for a and b in [0, 1): an error below one unit.
Fixed multiply(const Fixed& a, const Fixed& b);

// a * n exactly, for a in [0, 1) and n < 2^63.
Fixed multiply(const Fixed& a, std::uint64_t n);

// RN(v * 2^exponent), with subnormal results, when every real number within error units of v
// rounds (times 2^exponent) to the same binary64; empty otherwise.
std::optional<double> nearest_if_decided(const Fixed& v, int exponent, std::uint64_t error);

} // namespace tavrin
