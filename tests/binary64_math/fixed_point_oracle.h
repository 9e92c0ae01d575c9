#pragma once

#include <gmp.h>
#include <mpfr.h>

#include "binary64_math/fixed_point.h"

namespace tavrin::testing {

// floor(v * 2^192) as the 256-bit two's complement limbs of a Fixed: what a tabled fixed-point
// constant, rounded down to a unit, must hold.
inline Fixed fixed_floor_of(mpfr_srcptr v) {
    mpfr_t scaled;
    mpfr_init2(scaled, mpfr_get_prec(v) + 8);
    mpfr_mul_2si(scaled, v, 192, MPFR_RNDN); // exact
    mpz_t n, modulus, limb;
    mpz_inits(n, modulus, limb, nullptr);
    mpfr_get_z(n, scaled, MPFR_RNDD);
    mpz_ui_pow_ui(modulus, 2, 256);
    mpz_mod(n, n, modulus);
    Fixed result;
    for (std::size_t i = 0; i < 4; ++i) {
        mpz_fdiv_q_2exp(limb, n, static_cast<mp_bitcnt_t>(64 * i));
        mpz_fdiv_r_2exp(limb, limb, 64);
        result.limbs[i] = mpz_get_ui(limb);
    }
    mpz_clears(n, modulus, limb, nullptr);
    mpfr_clear(scaled);
    return result;
}

} // namespace tavrin::testing
