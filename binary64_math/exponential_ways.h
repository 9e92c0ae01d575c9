#pragma once

#include "binary64_math/fused_product.h"

namespace tavrin {

// e^x rounded to nearest by each way of the first step (exponential_first_step.h): the same
// binary64 as nearest_exp, or NaN where even the third step leaves it undecided (x NaN included).
// nearest_exp and fast_exp take the fused way where the processor has it; the tests call both.
double exp_by_split_products(double x);
#if TAVRIN_HAS_FUSED_PATH
// Only on a processor with fused multiply-add.
FUSED_MULTIPLY_ADD_TARGET double exp_by_fused_multiply_add(double x);
#endif

} // namespace tavrin
