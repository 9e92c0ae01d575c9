#pragma once

#include <optional>

#include "binary64_math/fused_product.h"
#include "binary64_math/logarithm_first_step.h"

namespace tavrin {

// The logarithms computed each way (logarithm_first_step.h), whatever this processor would
// choose: for tests that run both ways on the same arguments. The fused way runs only where
// fused_multiply_add_available().
struct LogarithmWay {
    FirstLogStep (*first_log_step)(double);
    FirstLogStep (*first_log2_step)(double);
    double (*nearest_log)(double);
    double (*nearest_log2)(double);
    std::optional<double> (*fast_log)(double);
    std::optional<double> (*fast_log2)(double);
};

extern const LogarithmWay SEPARATE_LOGARITHMS;
#if TAVRIN_HAS_FUSED_PATH
extern const LogarithmWay FUSED_LOGARITHMS;
#endif

} // namespace tavrin
