#pragma once

#include <optional>

#include "binary64_math/fused_product.h"
#include "binary64_math/sine_cosine.h"

namespace tavrin {

// sin x and cos x computed each way of the first step (sine_cosine_first_step.h), whatever this
// processor would choose: for tests that run both ways on the same arguments. fast_sin, fast_cos
// and fast_sin_cos take the fused way where the processor has it. The fused way runs only where
// fused_multiply_add_available().
struct SineCosineWay {
    std::optional<double> (*fast_sin)(double);
    std::optional<double> (*fast_cos)(double);
    std::optional<SineAndCosine> (*fast_sin_cos)(double);
    SineCosine (*quick_sin_cos_approximation)(double);
};

extern const SineCosineWay SEPARATE_SINE_COSINE;
#if TAVRIN_HAS_FUSED_PATH
extern const SineCosineWay FUSED_SINE_COSINE;
#endif

} // namespace tavrin
