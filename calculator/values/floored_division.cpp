/*
 * Derives floor division from the truncated one of std::fmod.
 */
#include "calculator/values/floored_division.h"

#include <cmath>

namespace tavrin {

FlooredDivision floored_division(double a, double b) {
    double m = std::fmod(a, b);
    double q = (a - m) / b;
    if (m != 0.0) {
        // For 7 and -2, m is 1 and q is -3; the signs differ, so they become -1 and -4.
        if ((b < 0.0) != (m < 0.0)) {
            m += b;
            q -= 1.0;
        }
    } else {
        m = std::copysign(0.0, b);
    }
    double quotient = 0.0;
    if (q != 0.0) {
        quotient = std::floor(q);
        if (q - quotient > 0.5)
            quotient += 1.0;
    } else {
        quotient = std::copysign(0.0, a / b);
    }
    return {quotient, m};
}

} // namespace tavrin
