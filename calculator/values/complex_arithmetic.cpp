#include "calculator/values/complex_arithmetic.h"

#include <cmath>
#include <limits>

#include "binary64_math/integral_value.h"
#include "calculator/values/charged_math.h"
#include "calculator/values/failures.h"

namespace tavrin {

Complex complex_add(Complex a, Complex b) {
    return {a.re + b.re, a.im + b.im};
}

Complex complex_add(Complex a, double b) {
    return {a.re + b, a.im};
}

Complex complex_subtract(Complex a, Complex b) {
    return {a.re - b.re, a.im - b.im};
}

Complex complex_subtract(Complex a, double b) {
    return {a.re - b, a.im};
}

Complex complex_subtract(double a, Complex b) {
    return {a - b.re, -b.im};
}

Complex complex_multiply(Complex a, Complex b) {
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

Complex complex_multiply(Complex a, double b) {
    return {a.re * b, a.im * b};
}

Complex complex_divide(Complex a, Complex b) {
    const double abs_re = std::fabs(b.re);
    const double abs_im = std::fabs(b.im);
    if (abs_re >= abs_im) {
        if (abs_re == 0.0)
            throw ZeroDivisionFailure{};
        const double ratio = b.im / b.re;
        const double denominator = b.re + b.im * ratio;
        return {(a.re + a.im * ratio) / denominator, (a.im - a.re * ratio) / denominator};
    }
    if (abs_im >= abs_re) {
        const double ratio = b.re / b.im;
        const double denominator = b.re * ratio + b.im;
        return {(a.re * ratio + a.im) / denominator, (a.im * ratio - a.re) / denominator};
    }
    // A part of the divisor is NaN.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {nan, nan};
}

Complex complex_divide(Complex a, double b) {
    if (b == 0.0)
        throw ZeroDivisionFailure{};
    return {a.re / b, a.im / b};
}

namespace {

constexpr double PI = 0x1.921fb54442d18p+1; // RN(pi)

// a^n for 0 <= n <= 100: for each bit of n from the lowest up, multiply the running result by
// the running square when the bit is set, then square.
Complex power_by_squaring(Complex a, unsigned n) {
    Complex result{1.0, 0.0};
    Complex square = a;
    while (n != 0) {
        if (n & 1u)
            result = complex_multiply(result, square);
        n >>= 1;
        if (n != 0)
            square = complex_multiply(square, square);
    }
    return result;
}

Complex polar_power(Complex a, Complex b, WorkBudget& budget) {
    if (a.re == 0.0 && a.im == 0.0) {
        if (b.im != 0.0 || b.re < 0.0)
            throw ZeroDivisionFailure{};
        return {0.0, 0.0};
    }
    double modulus = 0.0;
    double argument = 0.0;
    if (a.im == 0.0 && !std::isnan(a.re)) {
        // A real base's modulus and argument are known without evaluation: |a.re|, and RN(pi)
        // or 0 with the sign of a.im, exactly what the correctly rounded hypot and atan2 give
        // (C's special values among them). Charged as the two fast paths they stand for, one
        // after the other, so that the budget of every text stays as it was.
        budget.charge(HYPOT_FAST_COST);
        budget.charge(ATAN2_FAST_COST);
        modulus = std::fabs(a.re);
        argument = std::copysign(a.re < 0.0 ? PI : 0.0, a.im);
    } else {
        modulus = charged_hypot(budget, a.re, a.im);
        argument = charged_atan2(budget, a.im, a.re);
    }
    double length = charged_pow(budget, modulus, b.re);
    double phase = argument * b.re;
    if (b.im != 0.0) {
        length /= charged_exp(budget, argument * b.im);
        phase += b.im * charged_log(budget, modulus);
    }
    const SineAndCosine direction = charged_sin_cos(budget, phase);
    return {length * direction.cosine, length * direction.sine};
}

} // namespace

Complex complex_power(Complex a, Complex b, WorkBudget& budget) {
    Complex result;
    // nearest_integer is exact below 2^51, and needs no call to floor.
    if (b.im == 0.0 && std::fabs(b.re) <= 100.0 && nearest_integer(b.re) == b.re) {
        budget.charge(COMPLEX_SQUARING_COST);
        const int n = static_cast<int>(b.re);
        if (n >= 0)
            result = power_by_squaring(a, static_cast<unsigned>(n));
        else
            result =
                complex_divide(Complex{1.0, 0.0}, power_by_squaring(a, static_cast<unsigned>(-n)));
    } else {
        result = polar_power(a, b, budget);
    }
    if (std::isinf(result.re) || std::isinf(result.im))
        throw GeneralFailure{FailureReason::overflow};
    return result;
}

} // namespace tavrin
