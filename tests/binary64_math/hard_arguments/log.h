#pragma once

#include <vector>

namespace tavrin::testing {

// Arguments whose ln x lies very near the midpoint between two binary64 numbers.
inline const std::vector<double> HARD_LOG_ARGUMENTS = {
    // Beside 1, where ln x = t - t^2/2 + ...: within 2^-35 to 2^-53.6 ulp of a midpoint (a search
    // with MPFR over 1 + k 2^-52 and 1 - k 2^-53, k below 4000).
    1.0000000000000002, 0.9999999999999999, 0x1.0000000000003p+0, 0x1.fffffffffffffp-1,
    0x1.ffffffffffffep-1, 0x1.0000000000006p+0, 0x1.ffffffffffff4p-1, 0x1.0000000000014p+0,
    0x1.fffffffffffd8p-1, 0x1.000000000001cp+0, 0x1.fffffffffffc8p-1, 0x1.0000000000048p+0,
    0x1.fffffffffff7p-1, 0x1.0000000000058p+0, 0x1.fffffffffff5p-1, 0x1.0000000000068p+0,
    0x1.fffffffffff3p-1, 0x1.0000000000078p+0, 0x1.fffffffffff1p-1, 0x1.000000000011p+0,
    0x1.ffffffffffdep-1, 0x1.000000000013p+0, 0x1.ffffffffffdap-1, 0x1.000000000015p+0,
    // The extremes and the halving border of the reduction.
    0x1p-1074, 0x1.fffffffffffffp+1023, 2.0, 0.5, 0x1.6a09e667f3bccp+0, 0x1.6a09e667f3bcdp+0,
    // The hardest cases of an earlier search with MPFR.
    0x1.2c553963529a3p-420, 0x1.872a8d3e816b5p+831, 0x1.3c765f0a7fba7p-1, 0x1.63ea74512e7e8p+0,
    // The hardest that the first, binary64 step left undecided among random arguments in
    // (0, 1000] and random bit patterns (within 2^-22 to 2^-25 ulp of a midpoint).
    0x1.2836138465addp+8, 0x1.bdafe68c1903fp+9, 0x1.b8192bc5e5791p-116, 0x1.86556f69f7515p+372,
    0x1.c23576f2ee83fp+9, 0x1.a6b7533bb8536p+7, 0x1.54e47a1a001bdp+886, 0x1.1c26bf1b0cd9ep+7,
    0x1.686a007cd3c5fp+8, 0x1.abadfa0b2286fp+6, 0x1.da086e6c40d58p+9, 0x1.7255853584d2p+7};

} // namespace tavrin::testing
