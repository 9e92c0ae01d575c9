#include "binary64_math/root_of_squares.h"

#include <array>
#include <bit>
#include <cstdint>

#include "binary64_math/exact_sign.h"

namespace tavrin {

namespace {

// s = a^2 + b^2 held exactly as two exact squares.
struct SumOfSquares {
    DoubleDouble a2;
    DoubleDouble b2;
};

// The two numbers beside c where the root may round instead, and half the step to each.
struct Neighbours {
    double below;
    double above;
    double half_down;
    double half_up;
};

Neighbours neighbours(double c, bool integral) {
    if (integral)
        return {c - 1.0, c + 1.0, 0.5, 0.5};
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(c);
    const double below = std::bit_cast<double>(bits - 1);
    const double above = std::bit_cast<double>(bits + 1);
    return {below, above, (c - below) / 2.0, (above - c) / 2.0}; // exact
}

// The sign of s - (c + h)^2 = s - c^2 - 2ch - h^2, exactly (h a power of two, or 1/2 beside an
// integer c below 2^53: every term exact).
int side_of_midpoint(const SumOfSquares& s, double c, double h) {
    const DoubleDouble c2 = two_product(c, c);
    return sign_of_sum<8>(
        {s.a2.hi, s.a2.lo, s.b2.hi, s.b2.lo, -c2.hi, -c2.lo, -2.0 * c * h, -h * h});
}

bool is_even(double c, bool integral) {
    if (integral)
        return (static_cast<std::uint64_t>(c) & 1) == 0;
    return (std::bit_cast<std::uint64_t>(c) & 1) == 0;
}

// Walks from c to the nearest one by exact comparisons with the midpoints; a tie goes to the
// even one.
double nearest_root_exactly(const SumOfSquares& s, double c, bool integral) {
    for (;;) {
        const Neighbours n = neighbours(c, integral);
        const int above = side_of_midpoint(s, c, n.half_up);
        if (above > 0) {
            c = n.above;
            continue;
        }
        if (above == 0)
            return is_even(c, integral) ? c : n.above;
        const int below = side_of_midpoint(s, c, -n.half_down);
        if (below < 0) {
            c = n.below;
            continue;
        }
        if (below == 0)
            return is_even(c, integral) ? c : n.below;
        return c;
    }
}

} // namespace

double nearest_root_beside(double a, double b, double candidate, bool integral) {
    const double c = candidate;
    const Neighbours n = neighbours(c, integral);
    const double rho = residual<DekkerProduct>(a, b, c);
    const double error = 2.0 * RESIDUAL_ERROR * (c * c);
    // (c + h)^2 - c^2 for the midpoints beside c, and for those beyond the neighbours (at least
    // 3h above, 2.5h below, the steps growing upward).
    const double up = 2.0 * c * n.half_up + n.half_up * n.half_up;
    const double down = -2.0 * c * n.half_down + n.half_down * n.half_down;
    const double beyond_up = 6.0 * c * n.half_up + 9.0 * n.half_up * n.half_up;
    const double beyond_down = -5.0 * c * n.half_down + 6.25 * n.half_down * n.half_down;
    if (rho > down + error && rho < up - error)
        return c; // a power of two c, with its narrower step below
    if (rho < down - error && rho > beyond_down + error)
        return n.below;
    if (rho > up + error && rho < beyond_up - error)
        return n.above;
    return nearest_root_exactly({two_product(a, a), two_product(b, b)}, c, integral);
}

} // namespace tavrin
