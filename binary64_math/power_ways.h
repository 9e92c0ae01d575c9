#pragma once

#include <optional>

#include "binary64_math/exponential_first_step.h"
#include "binary64_math/fused_product.h"
#include "binary64_math/power_first_step.h"

namespace tavrin {

// The power computed each way (power_first_step.h), whatever this processor would choose: for
// tests that run both ways on the same arguments. The fused way runs only where
// fused_multiply_add_available().
struct PowerFirstStep {
    PowerExponent exponent; // y ln x and its error bound
    FirstStep exp;          // e^(exponent.z)
};

struct PowerWay {
    // For a positive finite x other than 1 and |y| < 2^64 with 2^-56 <= |y ln x| <= 746.
    PowerFirstStep (*first_step)(double x, double y);
    double (*nearest_pow)(double x, double y);
    std::optional<double> (*fast_pow)(double x, double y);
};

extern const PowerWay SPLIT_POWER;
#if TAVRIN_HAS_FUSED_PATH
extern const PowerWay FUSED_POWER;
#endif

} // namespace tavrin
