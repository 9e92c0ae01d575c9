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
    // The hardest among random arguments for the first step of either way (within 2^-23.6 to
    // 2^-30.5 ulp of a midpoint): a search of 2 * 10^8 arguments in [-708, 708], 10^8 in [-2, 2]
    // and 4 * 10^7 in [-0.01, 0.01], with the double-double step, each confirmed with MPFR.
    0x1.8f67f237478ap+8, 0x1.8f52c8338f42p+4, 0x1.060a8d988c81ap+9, -0x1.259c5e04fc27p+9,
    0x1.ed2e2202e8248p+8, 0x1.05919f8d2a754p+9, 0x1.098e27f6672acp+9, 0x1.bede229da29e4p+7,
    0x1.bede310355b8p+4, -0x1.0ef68ebbc914ep+9, -0x1.c2544e8bafc9bp+8, -0x1.e3fcb1604ed0dp+8,
    0x1.cbb3853b6f642p+0, 0x1.5b9ad7a970cb8p-2, 0x1.4bd722820473ap+0, 0x1.f9e1d55c844dcp-1,
    0x1.2e40bfe7a638ap-8, -0x1.1c1037abee498p-9, 0x1.a8a48afa4864ep-8, 0x1.46441219628p-15,
    // Results at the borders: the last subnormal steps, the least normal and the overflow
    // threshold.
    -0x1.74385446d71c3p+9, -0x1.74910d52d3051p+9, -0x1.6232bdd7abcd2p+9, -0x1.6232bdd7abcd3p+9,
    0x1.62e42fefa39efp+9, 0x1.62e42fefa39eep+9};

} // namespace tavrin::testing
