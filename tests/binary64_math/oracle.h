#pragma once

#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "binary64_math/decided_rounding.h"

namespace tavrin::testing {

// The correctly rounded binary64 result of an MPFR function, computed here on its own (53 bits,
// binary64's exponent range, subnormalised) as the reference for every primitive.
class Oracle {
  public:
    Oracle() {
        mpfr_inits2(53, x_, y_, result_, static_cast<mpfr_ptr>(nullptr));
        mpfr_init2(precise_, 300);
        mpfr_init2(difference_, 300);
    }
    ~Oracle() {
        mpfr_clears(x_, y_, result_, precise_, difference_, static_cast<mpfr_ptr>(nullptr));
    }
    Oracle(const Oracle&) = delete;
    Oracle& operator=(const Oracle&) = delete;

    double operator()(int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), double x) {
        const Range range;
        mpfr_set_d(x_, x, MPFR_RNDN);
        return finish(f(result_, x_, MPFR_RNDN));
    }
    double operator()(int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t), double x,
                      double y) {
        const Range range;
        mpfr_set_d(x_, x, MPFR_RNDN);
        mpfr_set_d(y_, y, MPFR_RNDN);
        return finish(f(result_, x_, y_, MPFR_RNDN));
    }

    // |approximation - exact| / |exact| for an exact value computed at 300 bits into precise().
    mpfr_ptr precise() { return precise_; }
    double relative_error_of(const DoubleDouble& approximation) {
        mpfr_set_d(difference_, approximation.hi, MPFR_RNDN);
        mpfr_add_d(difference_, difference_, approximation.lo, MPFR_RNDN);
        mpfr_sub(difference_, difference_, precise_, MPFR_RNDN);
        mpfr_div(difference_, difference_, precise_, MPFR_RNDN);
        return std::fabs(mpfr_get_d(difference_, MPFR_RNDN));
    }

  private:
    // Binary64's range for one evaluation; the caller's range and flags as they were after it.
    struct Range {
        mpfr_exp_t emin = mpfr_get_emin();
        mpfr_exp_t emax = mpfr_get_emax();
        mpfr_flags_t flags = mpfr_flags_save();
        Range() {
            mpfr_set_emin(mpfr_get_emin_min());
            mpfr_set_emax(mpfr_get_emax_max());
            mpfr_set_emin(-1073);
            mpfr_set_emax(1024);
        }
        ~Range() {
            mpfr_set_emin(mpfr_get_emin_min());
            mpfr_set_emax(mpfr_get_emax_max());
            mpfr_set_emin(emin);
            mpfr_set_emax(emax);
            mpfr_flags_restore(flags, MPFR_FLAGS_ALL);
        }
        Range(const Range&) = delete;
        Range& operator=(const Range&) = delete;
    };
    double finish(int ternary) {
        ternary = mpfr_check_range(result_, ternary, MPFR_RNDN);
        mpfr_subnormalize(result_, ternary, MPFR_RNDN);
        return mpfr_get_d(result_, MPFR_RNDN);
    }
    mpfr_t x_, y_, result_, precise_, difference_;
};

// Equal as binary64 data: the same bits, or both NaN.
inline bool same(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) ||
           std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

inline std::string hex(double x) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%a", x);
    return buffer;
}

} // namespace tavrin::testing
