#include "calculator/values/to_binary64.h"

#include <algorithm>
#include <cmath>

#include "calculator/values/exact_result_charge.h"
#include "calculator/values/failures.h"
#include "calculator/values/integer_bits.h"
#include "calculator/values/work_budget.h"
#include "calculator/values/work_cost.h"

namespace tavrin {

namespace {

// Bits of the quotient kept before rounding: at least two beyond the 53 of the significand, so
// the round bit is exact and everything below it goes into the sticky bit.
constexpr long QUOTIENT_BITS = 55;
constexpr long LOWEST_BIT = -1074; // the weight of the smallest subnormal

// The magnitude of n as a read-only view of its limbs, without copying them.
struct Magnitude {
    explicit Magnitude(const mpz_class& n) {
        mpz_roinit_n(view, mpz_limbs_read(n.get_mpz_t()),
                     static_cast<mp_size_t>(mpz_size(n.get_mpz_t())));
    }
    mpz_t view;
};

// a / b correctly rounded, both positive.
double positive_quotient(mpz_srcptr a, mpz_srcptr b, WorkBudget& budget) {
    const long a_bits = static_cast<long>(bit_length(a));
    const long b_bits = static_cast<long>(bit_length(b));
    // a / b lies in [2^(e-1), 2^(e+1)).
    const long e = a_bits - b_bits;
    if (e >= 1026)
        throw GeneralFailure{FailureReason::overflow};
    if (e <= -1076)
        return 0.0; // below half the smallest subnormal
    // A shift of the larger operand to 55 bits beyond the smaller one and a quotient of 56 bits.
    const auto larger = static_cast<double>(std::max(a_bits, b_bits));
    charge_exact_result(larger + QUOTIENT_BITS,
                        linear_cost(larger + QUOTIENT_BITS) +
                            division_cost(larger + QUOTIENT_BITS + 1, larger),
                        budget);

    // q0 = floor(a * 2^shift / b) has 55 or 56 bits; `inexact` records a nonzero remainder.
    const long shift = QUOTIENT_BITS - e;
    mpz_class q0;
    bool inexact = false;
    mpz_class scaled, r;
    if (shift >= 0) {
        mpz_mul_2exp(scaled.get_mpz_t(), a, static_cast<unsigned long>(shift));
        mpz_tdiv_qr(q0.get_mpz_t(), r.get_mpz_t(), scaled.get_mpz_t(), b);
        inexact = sgn(r) != 0;
    } else if (mpz_cmp_ui(b, 1) == 0) {
        const auto drop = static_cast<unsigned long>(-shift);
        mpz_tdiv_q_2exp(q0.get_mpz_t(), a, drop);
        inexact = mpz_scan1(a, 0) < drop;
    } else {
        mpz_mul_2exp(scaled.get_mpz_t(), b, static_cast<unsigned long>(-shift));
        mpz_tdiv_qr(q0.get_mpz_t(), r.get_mpz_t(), a, scaled.get_mpz_t());
        inexact = sgn(r) != 0;
    }

    // The value is q0 * 2^-shift (plus less than one unit). Its leading bit has weight 2^top; the
    // lowest kept bit has weight 2^lowest: 53 bits for a normal result, fewer for a subnormal.
    const long q0_bits = static_cast<long>(bit_length(q0));
    const long top = q0_bits - 1 - shift;
    const long lowest = std::max(top - 52, LOWEST_BIT);
    const long drop = lowest + shift; // at least 2
    const auto udrop = static_cast<unsigned long>(drop);

    mpz_class kept = q0 >> udrop;
    const bool round_bit = mpz_tstbit(q0.get_mpz_t(), udrop - 1) != 0;
    const bool sticky = inexact || mpz_scan1(q0.get_mpz_t(), 0) < udrop - 1;
    if (round_bit && (sticky || mpz_odd_p(kept.get_mpz_t())))
        ++kept;

    // kept <= 2^53 is exact in binary64; the scaling by a power of two is exact unless it
    // overflows.
    const double result = std::ldexp(mpz_get_d(kept.get_mpz_t()), lowest);
    if (std::isinf(result))
        throw GeneralFailure{FailureReason::overflow};
    return result;
}

} // namespace

double quotient_to_binary64(const mpz_class& n, const mpz_class& d, WorkBudget& budget) {
    if (bit_length(n) <= 53 && bit_length(d) <= 53) {
        // Both are exact in binary64, and one IEEE division rounds their quotient correctly.
        return mpz_get_d(n.get_mpz_t()) / mpz_get_d(d.get_mpz_t());
    }
    const bool negative = (sgn(n) < 0) != (sgn(d) < 0);
    double magnitude = 0.0;
    if (sgn(n) != 0)
        magnitude = positive_quotient(Magnitude(n).view, Magnitude(d).view, budget);
    return negative ? -magnitude : magnitude;
}

double to_binary64(const mpz_class& n, WorkBudget& budget) {
    if (bit_length(n) <= 53)
        return mpz_get_d(n.get_mpz_t()); // exact
    return quotient_to_binary64(n, mpz_class(1), budget);
}

double to_binary64(const mpq_class& q, WorkBudget& budget) {
    if (q.get_den() == 1)
        return to_binary64(q.get_num(), budget);
    return quotient_to_binary64(q.get_num(), q.get_den(), budget);
}

double to_binary64(const Value& value, WorkBudget& budget) {
    switch (kind_of(value)) {
    case Kind::integer:
        return to_binary64(std::get<mpz_class>(value), budget);
    case Kind::rational:
        return to_binary64(std::get<mpq_class>(value), budget);
    case Kind::floating:
        return std::get<double>(value);
    case Kind::complex:
    case Kind::empty_group:
        break;
    }
    throw GeneralFailure{FailureReason::unsupported_operand};
}

} // namespace tavrin
