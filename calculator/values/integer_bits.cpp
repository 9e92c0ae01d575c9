#include "calculator/values/integer_bits.h"

#include <cmath>

#include "calculator/values/size_logarithm.h"

namespace tavrin {

double log2_magnitude(const mpz_class& n) {
    long exponent = 0;
    // |n| truncated to 53 bits, in [0.5, 1), scaled by 2^exponent.
    const double mantissa = std::fabs(mpz_get_d_2exp(&exponent, n.get_mpz_t()));
    return static_cast<double>(exponent) + size_log2(mantissa);
}

} // namespace tavrin
