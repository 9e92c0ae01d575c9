#pragma once

#include <vector>

namespace tavrin::testing {

// Arguments whose reduction is hard, for the lists of both sine and cosine.
inline const std::vector<double> HARD_REDUCTION_ARGUMENTS = {
    // Beside multiples of pi/2: rounded multiples, and others once listed here as the nearest
    // below 2^19 (most are not near at all), and the nearest of all (Kahan and McDonald).
    1.5707963267948966, 3.141592653589793, 4.71238898038469, 6.283185307179586,
    0x1.921fb54442d18p+3, 0x1.2d97c7f3321d2p+5, 0x1.c463abeccb2bbp+8, 0x1.6ac5b262ca1ffp+15,
    0x1.5fdbbe9bba775p+18, 0x1.6a1d8e3d7a06p+15, 0x1.6ac5b262ca1ffp+849,
    6381956970095103.0 * 0x1p797,
    // The binary64 numbers nearest to a nonzero multiple of pi/2 below 2^19 (each within 2^-52.2
    // of one; every multiple checked with MPFR), where the reduced argument and one of sin x and
    // cos x are smallest, the nearest first, 2^-60.487 from 29 * pi/2, and some of their negatives.
    0x1.6c6cbc45dc8dep+5, 0x1.6c6cbc45dc8dep+6, 0x1.6c6cbc45dc8dep+7, 0x1.6c6cbc45dc8dep+8,
    0x1.6c6cbc45dc8dep+9, 0x1.6c6cbc45dc8dep+10, 0x1.6c6cbc45dc8dep+11, 0x1.39c6fd67805a7p+18,
    0x1.6c6cbc45dc8dep+12, 0x1.67e57cdd4dc54p+15, 0x1.6c6cbc45dc8dep+13, 0x1.921fb54442d19p+0,
    0x1.635e3d74befcap+14, 0x1.2d97c7f3321d2p+2, -0x1.6c6cbc45dc8dep+5, -0x1.39c6fd67805a7p+18,
    -0x1.921fb54442d18p+0,
    // The binary64 numbers nearest to any other nonzero multiple of pi/128 below 2^19 (within
    // 2^-60 of one; the same search), the nearest 2^-66.487 from 29 * pi/128.
    0x1.6c6cbc45dc8dep-1, 0x1.6c6cbc45dc8dep+0, 0x1.b951f1572eba5p+17, 0x1.6c6cbc45dc8dep+1,
    0x1.b951f1572eba5p+18, 0x1.6c6cbc45dc8dep+2, 0x1.6c6cbc45dc8dep+3, 0x1.6c6cbc45dc8dep+4,
    0x1.39c6fd67805a7p+12, 0x1.9eb7148f354d6p+14, -0x1.6c6cbc45dc8dep-1};

// own, then HARD_REDUCTION_ARGUMENTS (defined above wherever this is used, so initialised first).
inline std::vector<double> with_hard_reductions(std::vector<double> own) {
    own.insert(own.end(), HARD_REDUCTION_ARGUMENTS.begin(), HARD_REDUCTION_ARGUMENTS.end());
    return own;
}

} // namespace tavrin::testing
