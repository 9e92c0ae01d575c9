#pragma once

#include <vector>

namespace tavrin::testing {

// Arguments whose log2 x lies very near the midpoint between two binary64 numbers, or beside a
// power of two.
inline const std::vector<double> HARD_LOG2_ARGUMENTS = {
    // Beside 1 and beside other powers of two, where log2 x is k + t / ln2 - ...
    1.0000000000000002, 0.9999999999999999, 0x1.0000000000003p+0, 0x1.ffffffffffffep-1,
    0x1.0000000000001p+1, 0x1.fffffffffffffp+0, 0x1.0000000000001p-1022, 0x1.fffffffffffffp-1023,
    0x1.0000000000001p+1023, 0x1.fffffffffffffp+1023, 0x1p-1074, 0x1.8p-1074,
    // The hardest that the first, binary64 step left undecided among random arguments in
    // (0, 1000] and random bit patterns (within 2^-21.7 to 2^-30.4 ulp of a midpoint).
    0x1.34715c0d0a7cp+9, 0x1.cabbbe4e15db6p+9, 0x1.43a8e9ab21abap+8, 0x1.3e67cb6379fc6p+8,
    0x1.441b9bda03dc1p-699, 0x1.3d922494552c7p+8, 0x1.69d8c3d8dce7p+9, 0x1.32331e78e358dp+9,
    0x1.64cba2dd94e85p-438, 0x1.95fc31c4838c4p+7, 0x1.3ebfac8b5dbbap+9, 0x1.5bb5aeb9db77ep+8,
    // Beside the square root of 2, and exact results at the ends of the range.
    0x1.6a09e667f3bccp+0, 0x1.6a09e667f3bcdp+0, 0x1p-1022, 0x1p+1023, 2.0, 0.5};

} // namespace tavrin::testing
