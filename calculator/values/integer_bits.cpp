#include "calculator/values/integer_bits.h"

#include <cmath>

#include "binary64_math/logarithm.h"

namespace tavrin {

double log2_magnitude(const mpz_class& n) {
    long exponent = 0;
    const double mantissa = std::fabs(mpz_get_d_2exp(&exponent, n.get_mpz_t())); // in [0.5, 1)
    return static_cast<double>(exponent) + nearest_log2(mantissa);
}

} // namespace tavrin
