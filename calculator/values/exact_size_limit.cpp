/*
 * Turns size estimates into exact_size_limit failures; an estimate equal to its limit still
 * passes.
 */
#include "calculator/values/exact_size_limit.h"

#include <algorithm>

#include "calculator/values/failures.h"

namespace tavrin {

void refuse_beyond_exact_limit(double estimated_bits) {
    // Written as a negated <= so that a NaN estimate is refused too.
    if (!(estimated_bits <= static_cast<double>(MAX_EXACT_BITS)))
        throw GeneralFailure{FailureReason::exact_size_limit};
}

void refuse_beyond_gcd_limit(double odd_bits_a, double odd_bits_b) {
    if (!(std::min(odd_bits_a, odd_bits_b) <= static_cast<double>(MAX_GCD_BITS)))
        throw GeneralFailure{FailureReason::exact_size_limit};
}

} // namespace tavrin
