#pragma once

#include <array>
#include <cstddef>

#include "binary64_math/double_double.h"

namespace tavrin {

// A value held as the unevaluated sum hi + mid + lo of three binary64 numbers, about 159 bits
// when the parts are apart: sum_to_triple leaves |mid| <= 2^-52 * n * S and |lo| <= 2^-104 *
// n^2 * S, S the sum of the magnitudes of what it added. u = 2^-53 below.
struct TripleDouble {
    double hi = 0.0;
    double mid = 0.0;
    double lo = 0.0;
};

// The sum of N terms (N <= 32, no overflow, no intermediate result subnormal) within
// N^2 u^3 * S, S = sum |terms[i]|. Three passes of error-free sums, each pass summing the error
// terms of the one before, exactly: terms = p + sum q, sum |q| <= (N - 1) u (1 + u)^N S; after
// three passes the last error terms, below (N - 1)^3 u^3 S, are summed in binary64 together with
// the third pass's sum (below (N - 1)^2 u^2 S), which rounds within (N - 1)^2 u^3 S.
template <std::size_t N> TripleDouble sum_to_triple(std::array<double, N> terms) {
    static_assert(N >= 3 && N <= 32);
    double parts[3];
    for (std::size_t pass = 0; pass < 3; ++pass) {
        double p = terms[0];
        for (std::size_t i = 1; i < N - pass; ++i) {
            const DoubleDouble s = two_sum(p, terms[i]);
            p = s.hi;
            terms[i - 1] = s.lo;
        }
        parts[pass] = p;
    }
    double rest = 0.0;
    for (std::size_t i = 0; i + 3 < N; ++i)
        rest += terms[i];
    return {parts[0], parts[1], parts[2] + rest};
}

// The same three parts, apart: hi + mid + lo within 9 u^3 (|x.hi| + |x.mid| + |x.lo|) of x.
inline TripleDouble renormalized(const TripleDouble& x) {
    return sum_to_triple<3>({x.hi, x.mid, x.lo});
}

} // namespace tavrin
