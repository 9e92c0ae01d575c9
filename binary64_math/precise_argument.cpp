#include "binary64_math/precise_argument.h"

#include <array>

#include "binary64_math/arctangent_table.h"
#include "binary64_math/integral_value.h"
#include "binary64_math/octant.h"

namespace tavrin {

namespace {

constexpr TripleDouble PI{0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53, -0x1.f1976b7ed8fbcp-109};
constexpr TripleDouble HALF_PI{0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54,
                               -0x1.f1976b7ed8fbcp-110};

// (-1)^k / (2k + 1), the coefficients of atan u = u sum_k (-1)^k U^k / (2k + 1), U = u^2: as
// triple-doubles for k <= 3, double-doubles for k = 4..6 and binary64 from 7 on, each within
// 2^-150 |u| of its term (|U| <= 2^-14).
constexpr std::array<TripleDouble, 4> LEADING_COEFFICIENTS = {{
    {1.0, 0.0, 0.0},
    {-0x1.5555555555555p-2, -0x1.5555555555555p-56, -0x1.5555555555555p-110},
    {0x1.999999999999ap-3, -0x1.999999999999ap-57, 0x1.999999999999ap-111},
    {-0x1.2492492492492p-3, -0x1.2492492492492p-57, -0x1.2492492492492p-111},
}};
constexpr std::array<DoubleDouble, 3> MIDDLE_COEFFICIENTS = {{
    {0x1.c71c71c71c71cp-4, 0x1.c71c71c71c71cp-58},  // 1/9
    {-0x1.745d1745d1746p-4, 0x1.745d1745d1746p-59}, // -1/11
    {0x1.3b13b13b13b14p-4, -0x1.3b13b13b13b14p-58}, // 1/13
}};
constexpr std::array<double, 4> TRAILING_COEFFICIENTS = {
    -0x1.1111111111111p-4, 0x1.e1e1e1e1e1e1ep-5, -0x1.af286bca1af28p-5, 0x1.8618618618618p-5};

TripleDouble tabled(std::size_t j) {
    const DoubleDouble& leading = TABLED_ARCTANGENTS[j];
    return {leading.hi, leading.lo, TABLED_ARCTANGENT_TAILS[j]};
}

// atan u for |u| <= 2^-7 (plus a little): the series to U^10 (truncation below U^11 / 23 <
// 2^-158 relative), Horner's scheme in binary64, then double-double, then triple-double as the
// terms grow (rounding errors below 2^-150 relative in the first two parts, eight triple-double
// operations of 2^-147 each in the last).
TripleDouble arctangent_of_small(const TripleDouble& u) {
    const TripleDouble square = multiply(u, u);
    double tail = TRAILING_COEFFICIENTS[3];
    for (int k = 2; k >= 0; --k)
        tail = tail * square.hi + TRAILING_COEFFICIENTS[static_cast<std::size_t>(k)];
    DoubleDouble middle{tail, 0.0};
    const DoubleDouble square_dd{square.hi, square.mid};
    for (int k = 2; k >= 0; --k)
        middle = add(multiply(middle, square_dd), MIDDLE_COEFFICIENTS[static_cast<std::size_t>(k)]);
    TripleDouble p{middle.hi, middle.lo, 0.0};
    for (int k = 3; k >= 0; --k)
        p = add(multiply(p, square), LEADING_COEFFICIENTS[static_cast<std::size_t>(k)]);
    return multiply(p, u);
}

} // namespace

// j = round(64 RN(n/d)), c = j/64; u = (n - cd) / (d + cn) from the exact numerator (n - RN(cd)
// exact by Sterbenz's lemma, n/(cd) in [1/2, 3/2] for j >= 1) and the exact denominator, one
// division within 2^-145, |u| <= 2^-7 + 2^-53; atan u within 2^-143 |u|; atan c + atan u (no
// cancellation: atan c >= 1/64 > 2|u| or atan c = 0) within 2^-142.5 of atan(n/d) >= |u| /
// 1.0001; the placement (pi/2 - a, pi - a, each at least as large as a) adds two operations of
// 2^-147. In all below 2^-142, 2^-140 stated.
std::optional<TripleDouble> precise_atan2_approximation(double y, double x) {
    const std::optional<Octant> found = finite_octant(y, x);
    if (!found || found->n < 0x1p-600)
        return std::nullopt;
    const Octant& o = *found;
    const double j = nearest_integer(o.n / o.d * ARCTANGENT_STEPS);
    const double c = j / ARCTANGENT_STEPS;
    const DoubleDouble cd = two_product(c, o.d);
    const DoubleDouble cn = two_product(c, o.n);
    const TripleDouble numerator = renormalised(o.n - cd.hi, -cd.lo, 0.0);
    const TripleDouble denominator = renormalised(o.d, cn.hi, cn.lo);
    TripleDouble angle = add(tabled(static_cast<std::size_t>(j)),
                             arctangent_of_small(divide(numerator, denominator)));
    if (o.steep)
        angle = add(HALF_PI, negate(angle));
    if (x < 0.0)
        angle = add(PI, negate(angle));
    return y < 0.0 ? negate(angle) : angle;
}

} // namespace tavrin
