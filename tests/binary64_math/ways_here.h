#pragma once

#include <vector>

#include "binary64_math/fused_product.h"

namespace tavrin::testing {

// One way of computing a function (Dekker's products, or the fused multiply-add's), named for
// failure messages.
template <typename Way> struct NamedWay {
    const char* name;
    const Way* way;
};

// The ways this processor runs, whichever the functions would choose here: the separate one, and
// the fused one where it is compiled (fused not null) and the processor has the instruction.
template <typename Way>
std::vector<NamedWay<Way>> ways_here(const Way& separate, const Way* fused) {
    std::vector<NamedWay<Way>> ways{{"separate", &separate}};
    if (fused != nullptr && fused_multiply_add_available())
        ways.push_back({"fused", fused});
    return ways;
}

} // namespace tavrin::testing

// The fused way's object where that way is compiled, else null.
#if TAVRIN_HAS_FUSED_PATH
#define FUSED_WAY_IF_COMPILED(way) (&(way))
#else
#define FUSED_WAY_IF_COMPILED(way) nullptr
#endif
