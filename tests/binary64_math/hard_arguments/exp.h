#pragma once

#include <vector>

namespace tavrin::testing {

// Arguments whose e^x lies very near the midpoint between two binary64 numbers.
inline const std::vector<double> HARD_EXP_ARGUMENTS = {
    // From the literature: within 2^-58.6 ulp of a midpoint.
    0x1.9e9cbbfd6080bp-31, -0x1.9e9cbbfd6080bp-31,
    // Next to 0, where e^x = 1 + x + x^2/2 + ... puts 1 + x on or beside a midpoint, within
    // 2^-50 to 2^-56 ulp of it (a search with MPFR over k 2^-56 to k 2^-53, k below 4000).
    0x1p-53, -0x1p-54, 0x1.0000000000001p-53, 0x1.fffffffffffffp-55, -0x1.0000000000001p-54,
    0x1.8p-52, -0x1.8p-53, -0x1.4p-52, -0x1.cp-52, 0x1.4p-51, 0x1p-60, -0x1p-60, 0x1p-1074,
    -0x1p-1074,
    // The hardest cases of an earlier search with MPFR.
    -0x1.efc0fc4ec7413p+8, -0x1.4f8842e39a97p+6, -0x1.b66ccdf12dce8p+8, -0x1.13a9beb16df89p-8,
    // The hardest that the first, binary64 step left undecided among random arguments in
    // [-745, 709.7] (within 2^-17.8 to 2^-21 ulp of a midpoint).
    0x1.af8c0f664dcbcp+8, 0x1.f5125138177d4p+7, 0x1.4ba9bb4295b34p+9, -0x1.463a804c13c6ap+8,
    -0x1.431c460c91f04p+7, -0x1.0563aa4aacad8p+9, 0x1.761a879db7c5p+6, -0x1.71735b55a6b78p+8,
    0x1.55bf867bbb364p+8, -0x1.c3830dec5422ep+8, 0x1.f0f981067e6b8p+8, 0x1.7a8e08ceada1cp+7,
    // Results at the borders: the last subnormal steps, the least normal and the overflow
    // threshold.
    -0x1.74385446d71c3p+9, -0x1.74910d52d3051p+9, -0x1.6232bdd7abcd2p+9, -0x1.6232bdd7abcd3p+9,
    0x1.62e42fefa39efp+9, 0x1.62e42fefa39eep+9};

} // namespace tavrin::testing
