#include "binary64_math/mpfr_reference.h"

namespace tavrin {

namespace {

// Binary64's range for the duration of one evaluation: the smallest subnormal 2^-1074 is
// 0.5 * 2^-1073 in MPFR's convention, the largest finite value just below 2^1024.
class Binary64Range {
  public:
    Binary64Range() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
        mpfr_set_emin(-1073);
        mpfr_set_emax(1024);
    }
    ~Binary64Range() {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }
    Binary64Range(const Binary64Range&) = delete;
    Binary64Range& operator=(const Binary64Range&) = delete;

  private:
    mpfr_exp_t emin_;
    mpfr_exp_t emax_;
};

// An MPFR number of a given precision, cleared when it goes out of scope.
class MpfrNumber {
  public:
    explicit MpfrNumber(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
    ~MpfrNumber() { mpfr_clear(value_); }
    MpfrNumber(const MpfrNumber&) = delete;
    MpfrNumber& operator=(const MpfrNumber&) = delete;
    mpfr_ptr get() { return value_; }

  private:
    mpfr_t value_;
};

double rounded_result(mpfr_ptr result, int ternary) {
    ternary = mpfr_check_range(result, ternary, MPFR_RNDN);
    mpfr_subnormalize(result, ternary, MPFR_RNDN);
    return mpfr_get_d(result, MPFR_RNDN); // exact: the result has binary64's format
}

} // namespace

double mpfr_nearest(MpfrUnary function, double x) {
    const Binary64Range range;
    MpfrNumber argument(53), result(53);
    mpfr_set_d(argument.get(), x, MPFR_RNDN);
    return rounded_result(result.get(), function(result.get(), argument.get(), MPFR_RNDN));
}

double mpfr_nearest(MpfrBinary function, double x, double y) {
    const Binary64Range range;
    MpfrNumber first(53), second(53), result(53);
    mpfr_set_d(first.get(), x, MPFR_RNDN);
    mpfr_set_d(second.get(), y, MPFR_RNDN);
    return rounded_result(result.get(),
                          function(result.get(), first.get(), second.get(), MPFR_RNDN));
}

DoubleDouble double_double_of(mpfr_srcptr value) {
    MpfrNumber rest(mpfr_get_prec(value));
    const double hi = mpfr_get_d(value, MPFR_RNDN);
    mpfr_sub_d(rest.get(), value, hi, MPFR_RNDN); // exact
    return {hi, mpfr_get_d(rest.get(), MPFR_RNDN)};
}

DoubleDouble precise_double_double(MpfrUnary function, double x) {
    MpfrNumber argument(53), result(160);
    mpfr_set_d(argument.get(), x, MPFR_RNDN);
    function(result.get(), argument.get(), MPFR_RNDN);
    return double_double_of(result.get());
}

} // namespace tavrin
