#include "calculator/values/exact_power.h"

#include "calculator/values/exact_size_limit.h"
#include "calculator/values/failures.h"

namespace tavrin {

namespace {

// base^exponent for |base| >= 2 and exponent >= 0, after checking the size of the result,
// which has about exponent * log2|base| bits.
mpz_class checked_power(const mpz_class& base, const mpz_class& exponent) {
    if (!mpz_fits_ulong_p(exponent.get_mpz_t()))
        throw GeneralFailure{};
    const unsigned long n = mpz_get_ui(exponent.get_mpz_t());
    refuse_beyond_exact_limit(static_cast<double>(n) * log2_magnitude(base));
    mpz_class result;
    mpz_pow_ui(result.get_mpz_t(), base.get_mpz_t(), n);
    return result;
}

} // namespace

mpz_class integer_power(const mpz_class& base, const mpz_class& exponent) {
    if (sgn(exponent) == 0)
        return 1;
    if (sgn(base) == 0 || base == 1)
        return base;
    if (base == -1)
        return mpz_odd_p(exponent.get_mpz_t()) ? base : mpz_class(1);
    return checked_power(base, exponent);
}

mpq_class rational_power(const mpq_class& base, const mpz_class& exponent) {
    if (sgn(exponent) < 0 && sgn(base) == 0)
        throw ZeroDivisionFailure{};
    const mpz_class magnitude = abs(exponent);
    if (sgn(magnitude) == 0)
        return 1;
    // Check both parts before computing either.
    const mpz_class& num = base.get_num();
    const mpz_class& den = base.get_den();
    if (abs(num) > 1 || den > 1) {
        if (!mpz_fits_ulong_p(magnitude.get_mpz_t()))
            throw GeneralFailure{};
        const double n = static_cast<double>(mpz_get_ui(magnitude.get_mpz_t()));
        refuse_beyond_exact_limit(n * log2_magnitude(abs(num) > den ? num : den));
    }
    mpq_class result;
    result.get_num() = integer_power(num, magnitude);
    result.get_den() = integer_power(den, magnitude);
    if (sgn(exponent) < 0)
        mpq_inv(result.get_mpq_t(), result.get_mpq_t());
    return result; // coprime parts stay coprime: already in lowest terms
}

} // namespace tavrin
