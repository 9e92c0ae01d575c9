#include "calculator/values/exact_size_limit.h"

#include <algorithm>
#include <cmath>

#include "binary64_math/logarithm.h"
#include "calculator/values/failures.h"

namespace tavrin {

std::size_t bit_length(const mpz_class& n) {
    if (sgn(n) == 0)
        return 0;
    return mpz_sizeinbase(n.get_mpz_t(), 2);
}

double log2_magnitude(const mpz_class& n) {
    long exponent = 0;
    const double mantissa = std::fabs(mpz_get_d_2exp(&exponent, n.get_mpz_t())); // in [0.5, 1)
    return static_cast<double>(exponent) + nearest_log2(mantissa);
}

void refuse_beyond_exact_limit(double estimated_bits) {
    if (!(estimated_bits <= static_cast<double>(MAX_EXACT_BITS)))
        throw GeneralFailure{FailureReason::exact_size_limit};
}

void refuse_beyond_gcd_limit(double odd_bits_a, double odd_bits_b) {
    if (!(std::min(odd_bits_a, odd_bits_b) <= static_cast<double>(MAX_GCD_BITS)))
        throw GeneralFailure{FailureReason::exact_size_limit};
}

} // namespace tavrin
