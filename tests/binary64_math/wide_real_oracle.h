#pragma once

#include <mpfr.h>

#include <cstdint>

#include "binary64_math/reduction.h"

namespace tavrin::testing {

// A number of MPFR's, cleared at the end of its scope.
class Number {
  public:
    explicit Number(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
    ~Number() { mpfr_clear(value_); }
    Number(const Number&) = delete;
    Number& operator=(const Number&) = delete;
    mpfr_ptr get() { return value_; }

  private:
    mpfr_t value_;
};

// target * 2^64 + word, and the next 64 bits after the binary point of a fraction in [0, 1),
// 32 bits at a time (MPFR's unsigned long has 32 bits on Windows).
inline void append_word(mpfr_ptr target, std::uint64_t word) {
    for (const int shift : {32, 0}) {
        mpfr_mul_2ui(target, target, 32, MPFR_RNDN);
        mpfr_add_ui(target, target, static_cast<unsigned long>((word >> shift) & 0xffffffffU),
                    MPFR_RNDN);
    }
}

inline std::uint64_t take_word(mpfr_ptr fraction) {
    Number half(mpfr_get_prec(fraction));
    std::uint64_t word = 0;
    for (int i = 0; i < 2; ++i) {
        mpfr_mul_2ui(fraction, fraction, 32, MPFR_RNDN);
        mpfr_floor(half.get(), fraction);
        word = (word << 32) | mpfr_get_ui(half.get(), MPFR_RNDZ);
        mpfr_sub(fraction, fraction, half.get(), MPFR_RNDN);
    }
    return word;
}

// The binary64 nearest to k * pi / divisor, for an integral k below 2^53: beside a multiple of a
// step of the reductions, where the remainder is as small as the binary64 spacing there allows.
inline double nearest_to_multiple_of_pi(double k, unsigned divisor) {
    Number value(400);
    mpfr_const_pi(value.get(), MPFR_RNDN);
    mpfr_mul_d(value.get(), value.get(), k, MPFR_RNDN);
    mpfr_div_ui(value.get(), value.get(), divisor, MPFR_RNDN);
    return mpfr_get_d(value.get(), MPFR_RNDN);
}

inline void set_wide(mpfr_ptr target, const WideReal& value) {
    mpfr_set_ui(target, 0, MPFR_RNDN);
    for (int i = 2; i >= 0; --i)
        append_word(target, value.significand[static_cast<std::size_t>(i)]);
    mpfr_mul_2si(target, target, value.exponent - 191, MPFR_RNDN);
    if (value.negative)
        mpfr_neg(target, target, MPFR_RNDN);
}

} // namespace tavrin::testing
