#include "calculator/values/exact_power.h"

#include <cstdint>

#include "calculator/values/exact_result_charge.h"
#include "calculator/values/exact_size_limit.h"
#include "calculator/values/failures.h"
#include "calculator/values/integer_bits.h"
#include "calculator/values/machine_word.h"
#include "calculator/values/work_budget.h"
#include "calculator/values/work_cost.h"

namespace tavrin {

namespace {

// Whether |n| is 0 or 1, whose powers are known at once.
bool is_trivial_base(const mpz_class& n) {
    return mpz_cmpabs_ui(n.get_mpz_t(), 1) <= 0;
}

// |exponent| as a machine word; GeneralFailure when it does not fit, for such a power of a base
// other than 0, 1 and -1 would be far beyond the size limit.
std::uint64_t exponent_magnitude(const mpz_class& exponent) {
    if (bit_length(exponent) > 64)
        throw GeneralFailure{FailureReason::exact_size_limit};
    return magnitude_as_word(exponent); // the magnitude, whatever the sign
}

// Checks the size limit of base^n for |base| >= 2 and charges its work and memory: the result
// has about n * log2|base| bits, and GMP powers only the odd part of the base.
void charge_power(const mpz_class& base, std::uint64_t n, WorkBudget& budget) {
    const double magnitude = log2_magnitude(base);
    const double twos = static_cast<double>(mpz_scan1(base.get_mpz_t(), 0));
    const double exponent = static_cast<double>(n);
    refuse_beyond_exact_limit(exponent * magnitude);
    charge_exact_result(
        exponent * magnitude,
        power_cost(exponent * magnitude, exponent * (magnitude - twos), magnitude - twos), budget);
}

// base^n for a base other than 0, 1 and -1, whose cost has been charged: the size limit keeps n
// far below 2^32.
mpz_class power_of(const mpz_class& base, std::uint64_t n) {
    mpz_class result;
    mpz_pow_ui(result.get_mpz_t(), base.get_mpz_t(), static_cast<unsigned long>(n));
    return result;
}

// base^n for |base| <= 1.
mpz_class trivial_power(const mpz_class& base, bool odd_exponent) {
    if (sgn(base) < 0 && !odd_exponent)
        return 1;
    return base;
}

} // namespace

mpz_class integer_power(const mpz_class& base, const mpz_class& exponent, WorkBudget& budget) {
    if (sgn(exponent) == 0)
        return 1;
    if (is_trivial_base(base))
        return trivial_power(base, mpz_odd_p(exponent.get_mpz_t()) != 0);
    if (sgn(exponent) < 0)
        throw GeneralFailure{
            FailureReason::unsupported_operand}; // callers handle negative exponents
    const std::uint64_t n = exponent_magnitude(exponent);
    charge_power(base, n, budget);
    return power_of(base, n);
}

mpq_class rational_power(const mpq_class& base, const mpz_class& exponent, WorkBudget& budget) {
    if (sgn(exponent) < 0 && sgn(base) == 0)
        throw ZeroDivisionFailure{};
    if (sgn(exponent) == 0)
        return 1;
    const mpz_class& num = base.get_num();
    const mpz_class& den = base.get_den();
    const bool odd_exponent = mpz_odd_p(exponent.get_mpz_t()) != 0;
    mpq_class result;
    if (is_trivial_base(num) && den == 1) {
        result.get_num() = trivial_power(num, odd_exponent);
    } else {
        // Check and charge both parts before computing either.
        const std::uint64_t n = exponent_magnitude(exponent);
        if (!is_trivial_base(num))
            charge_power(num, n, budget);
        if (den != 1)
            charge_power(den, n, budget);
        result.get_num() =
            is_trivial_base(num) ? trivial_power(num, odd_exponent) : power_of(num, n);
        if (den != 1)
            result.get_den() = power_of(den, n);
    }
    if (sgn(exponent) < 0)
        mpq_inv(result.get_mpq_t(), result.get_mpq_t());
    return result; // coprime parts stay coprime: already in lowest terms
}

} // namespace tavrin
