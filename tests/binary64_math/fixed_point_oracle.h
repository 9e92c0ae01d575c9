#pragma once

#include <gmp.h>
#include <mpfr.h>

#include <cstddef>
#include <cstdint>

#include "binary64_math/fixed_point.h"

namespace tavrin::testing {

// floor(v * 2^192) as the 256-bit two's complement limbs of a Fixed: what a tabled fixed-point
// constant, rounded down to a unit, must hold.
inline Fixed fixed_floor_of(mpfr_srcptr v) {
    mpfr_t scaled;
    mpfr_init2(scaled, mpfr_get_prec(v) + 8);
    mpfr_mul_2si(scaled, v, 192, MPFR_RNDN); // exact
    mpz_t n, modulus;
    mpz_inits(n, modulus, nullptr);
    mpfr_get_z(n, scaled, MPFR_RNDD);
    mpz_ui_pow_ui(modulus, 2, 256);
    mpz_mod(n, n, modulus);
    // 64-bit limbs, least significant first (an unsigned long has 32 bits on Windows).
    Fixed result;
    std::size_t count = 0;
    mpz_export(result.limbs.data(), &count, -1, sizeof(std::uint64_t), 0, 0, n);
    mpz_clears(n, modulus, nullptr);
    mpfr_clear(scaled);
    return result;
}

} // namespace tavrin::testing
