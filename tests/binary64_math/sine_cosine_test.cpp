#include "binary64_math/sine_cosine.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/binary64_math/mpfr_oracle.h"

namespace tavrin {
namespace {

using testing::Arguments;
using testing::expect_unary_matches;

std::vector<double> trigonometric_arguments(std::uint64_t seed) {
    Arguments random(seed);
    std::vector<double> arguments;
    for (int i = 0; i < 30000; ++i)
        arguments.push_back(random.any());
    for (int i = 0; i < 30000; ++i)
        arguments.push_back(random.between(-10.0, 10.0));
    for (int i = 0; i < 20000; ++i)
        arguments.push_back(random.magnitude_between(-30, 20));
    // Near multiples of pi/2, where the reduced argument is small: k * pi/2 rounded, and its
    // neighbours.
    for (int i = 0; i < 20000; ++i) {
        const double k = std::floor(random.between(-400000.0, 400000.0));
        const double x = k * 1.5707963267948966;
        arguments.push_back(std::nextafter(x, x + (i % 3 - 1)));
    }
    return arguments;
}

// The hardest cases known of the reduction: the binary64 numbers nearest to a multiple of pi/2
// below 2^19, and the worst of all (Kahan and McDonald).
const std::vector<double> REDUCTION_CASES = {
    1.5707963267948966,   3.141592653589793,      4.71238898038469,
    6.283185307179586,    0x1.921fb54442d18p+3,   0x1.2d97c7f3321d2p+5,
    0x1.c463abeccb2bbp+8, 0x1.6ac5b262ca1ffp+15,  0x1.5fdbbe9bba775p+18,
    0x1.6a1d8e3d7a06p+15, 0x1.6ac5b262ca1ffp+849, 6381956970095103.0 * 0x1p797};

TEST(NearestSin, RandomArgumentsOverTheWholeRange) {
    std::vector<double> arguments = trigonometric_arguments(1410);
    arguments.insert(arguments.end(), REDUCTION_CASES.begin(), REDUCTION_CASES.end());
    expect_unary_matches(nearest_sin, mpfr_sin, arguments);
}

TEST(NearestCos, RandomArgumentsOverTheWholeRange) {
    std::vector<double> arguments = trigonometric_arguments(1411);
    arguments.insert(arguments.end(), REDUCTION_CASES.begin(), REDUCTION_CASES.end());
    expect_unary_matches(nearest_cos, mpfr_cos, arguments);
}

TEST(NearestSinCos, BothAtOnceAsEachAlone) {
    std::vector<double> arguments = trigonometric_arguments(1415);
    arguments.insert(arguments.end(), REDUCTION_CASES.begin(), REDUCTION_CASES.end());
    arguments.resize(20000);
    expect_unary_matches([](double x) { return nearest_sin_cos(x).sine; }, mpfr_sin, arguments);
    expect_unary_matches([](double x) { return nearest_sin_cos(x).cosine; }, mpfr_cos, arguments);
}

TEST(NearestSin, HardToRoundArguments) {
    // Beside 2^-26, where x^3/6 is half an ulp of x (within 2^-49 ulp of a midpoint); the edge
    // of the small-argument rule; and the hardest cases of a search with MPFR.
    expect_unary_matches(nearest_sin, mpfr_sin,
                         {0x1.7137449123efdp-26, -0x1.7137449123efdp-26, 0x1p-27,
                          0x1.fffffffffffffp-28, 0x1p-1074, -0x1p-1022, -0x1.9bc100691d21p+0,
                          0x1.4bbe323df455ap+4, 0x1.79fad297c957p+6, 0x1.2af980c5b7a62p+5});
}

TEST(NearestCos, HardToRoundArguments) {
    // x^2/2 beside 2^-54, an odd multiple of half the gap below 1 (within 2^-49 to 2^-54 ulp
    // of a midpoint); the edge of the small-argument rule; and the hardest cases of a search
    // with MPFR.
    expect_unary_matches(nearest_cos, mpfr_cos,
                         {0x1.6a09e667f3bcdp-27, 0x1.3988e1409212ep-26, 0x1.94c583ada5b53p-26,
                          0x1.deeea11683f49p-26, 0x1.0f876ccdf6cd9p-25, 0x1.2c2fc595456a7p-25,
                          0x1p-27, 0x1.fffffffffffffp-28, 0x1.a2b70619dbec7p-13,
                          0x1.875ae2dbd4a34p+1, 0x1.953a189b4d11fp-7, 0x1.f544748665a5fp+5,
                          0x1.26077258fe9e1p+5});
}

TEST(NearestSinCos, SpecialValuesAsInC) {
    testing::expect_unary_specials_match(nearest_sin, [](double x) { return std::sin(x); });
    testing::expect_unary_specials_match(nearest_cos, [](double x) { return std::cos(x); });
}

// The largest ratio of the error of an approximation to its bound, over arguments of every size
// below 2^19 and next to multiples of pi/2.
double largest_error_ratio(SineCosine (*approximation)(double)) {
    Arguments random(1412);
    testing::Oracle oracle;
    double largest = 0.0;
    for (int i = 0; i < 20000; ++i) {
        double x = i % 2 ? random.between(-2000.0, 2000.0) : random.magnitude_between(-27, 19);
        if (i % 5 == 0)
            x = std::nextafter(std::floor(x) * 1.5707963267948966, 0.0);
        const SineCosine result = approximation(x);
        mpfr_set_d(oracle.precise(), x, MPFR_RNDN);
        mpfr_sin(oracle.precise(), oracle.precise(), MPFR_RNDN);
        largest = std::max(largest, oracle.relative_error_of(result.sine.value) /
                                        result.sine.relative_error);
        mpfr_set_d(oracle.precise(), x, MPFR_RNDN);
        mpfr_cos(oracle.precise(), oracle.precise(), MPFR_RNDN);
        largest = std::max(largest, oracle.relative_error_of(result.cosine.value) /
                                        result.cosine.relative_error);
    }
    return largest;
}

TEST(SinCosApproximation, StaysWellInsideItsErrorBound) {
    const double accurate = largest_error_ratio(sin_cos_approximation);
    EXPECT_LT(accurate, 0x1p-8) << std::log2(accurate);
    const double quick = largest_error_ratio(quick_sin_cos_approximation);
    EXPECT_LT(quick, 0x1p-2) << std::log2(quick);
}

} // namespace
} // namespace tavrin
