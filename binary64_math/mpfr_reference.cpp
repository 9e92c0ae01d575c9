#include "binary64_math/mpfr_reference.h"

namespace tavrin {

namespace {

// MPFR keeps its exponent range, flags and cached constants per thread (the build requires a
// thread-safe MPFR: see CMakeLists.txt and the ConcurrentCalls test), so the computations here
// share nothing between threads and take no locks. A thread keeps its cached constants (pi,
// ln 2, ...) until it frees them: each thread that computes here frees its own as it ends.
struct ThreadCache {
    ThreadCache() = default;
    ThreadCache(const ThreadCache&) = delete;
    ThreadCache& operator=(const ThreadCache&) = delete;
    ~ThreadCache() { mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE); }
};

void free_cache_at_thread_end() {
    thread_local const ThreadCache freed_at_thread_end;
    static_cast<void>(freed_at_thread_end);
}

// MPFR's exponent range and flags are its only state that outlives a call. Every computation here
// sets the range it needs and hands the caller's range and flags back as it found them, whatever
// the caller had set.
class MpfrState {
  public:
    MpfrState(mpfr_exp_t emin, mpfr_exp_t emax)
        : flags_(mpfr_flags_save()), emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
        free_cache_at_thread_end();
        // Widening first keeps every intermediate range valid (emin <= emax).
        mpfr_set_emin(mpfr_get_emin_min());
        mpfr_set_emax(mpfr_get_emax_max());
        mpfr_set_emin(emin);
        mpfr_set_emax(emax);
    }
    ~MpfrState() {
        mpfr_set_emin(mpfr_get_emin_min());
        mpfr_set_emax(mpfr_get_emax_max());
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
        mpfr_flags_restore(flags_, MPFR_FLAGS_ALL);
    }
    MpfrState(const MpfrState&) = delete;
    MpfrState& operator=(const MpfrState&) = delete;

  private:
    mpfr_flags_t flags_;
    mpfr_exp_t emin_;
    mpfr_exp_t emax_;
};

// Binary64's range: the smallest subnormal 2^-1074 is 0.5 * 2^-1073 in MPFR's convention, the
// largest finite value just below 2^1024.
class Binary64Range : public MpfrState {
  public:
    Binary64Range() : MpfrState(-1073, 1024) {}
};

// The widest range MPFR offers, for the precise values of the tables.
class WidestRange : public MpfrState {
  public:
    WidestRange() : MpfrState(mpfr_get_emin_min(), mpfr_get_emax_max()) {}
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

DoubleDouble split(mpfr_srcptr value) {
    MpfrNumber rest(mpfr_get_prec(value));
    const double hi = mpfr_get_d(value, MPFR_RNDN);
    mpfr_sub_d(rest.get(), value, hi, MPFR_RNDN); // exact
    return {hi, mpfr_get_d(rest.get(), MPFR_RNDN)};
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
    const WidestRange range;
    return split(value);
}

DoubleDouble precise_double_double(MpfrUnary function, double x) {
    const WidestRange range;
    MpfrNumber argument(53), result(160);
    mpfr_set_d(argument.get(), x, MPFR_RNDN);
    function(result.get(), argument.get(), MPFR_RNDN);
    return split(result.get());
}

} // namespace tavrin
