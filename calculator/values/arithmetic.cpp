/*
 * Computes the calculator's operators on values of five kinds: integer, rational, floating,
 * complex and the empty group. A binary operator looks up the kinds of its operands in a constant
 * table, and the entry decides which arithmetic both are brought into, and with it the kind of the
 * result. Work on exact numbers is charged to the caller's budget before GMP starts on it, because
 * a GMP call cannot be interrupted once it runs. Operands that an operator does not take, and zero
 * divisors found here, leave as thrown failures, not as values.
 */
#include "calculator/values/arithmetic.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "calculator/values/complex_arithmetic.h"
#include "calculator/values/exact_power.h"
#include "calculator/values/exact_result_charge.h"
#include "calculator/values/exact_size_limit.h"
#include "calculator/values/failures.h"
#include "calculator/values/floating_power.h"
#include "calculator/values/floored_division.h"
#include "calculator/values/integer_bits.h"
#include "calculator/values/to_binary64.h"
#include "calculator/values/work_budget.h"
#include "calculator/values/work_cost.h"

namespace tavrin {

namespace {

// Which arithmetic a pair of operand kinds selects. A complex operand selects complex
// arithmetic; otherwise a floating operand selects floating arithmetic; otherwise a rational
// operand selects exact rational arithmetic. The empty group adds only to itself and
// multiplies only with an integer.
enum class Pairing {
    integers,
    rationals,
    floating,
    complex,
    empty_groups,
    empty_group_and_integer,
    unsupported,
};

// Has to match the number of alternatives in Value, since the variant's index is used unchecked as
// row and column of both tables. A kind added or moved there needs the same change in PAIRINGS and
// POWER_RULES.
constexpr std::size_t KIND_COUNT = 5;

// Rows: kind of the left operand; columns: kind of the right operand, both in the order
// integer, rational, floating, complex, empty group.
constexpr Pairing PAIRINGS[KIND_COUNT][KIND_COUNT] = {
    {Pairing::integers, Pairing::rationals, Pairing::floating, Pairing::complex,
     Pairing::empty_group_and_integer},
    {Pairing::rationals, Pairing::rationals, Pairing::floating, Pairing::complex,
     Pairing::unsupported},
    {Pairing::floating, Pairing::floating, Pairing::floating, Pairing::complex,
     Pairing::unsupported},
    {Pairing::complex, Pairing::complex, Pairing::complex, Pairing::complex, Pairing::unsupported},
    {Pairing::empty_group_and_integer, Pairing::unsupported, Pairing::unsupported,
     Pairing::unsupported, Pairing::empty_groups},
};

Pairing pairing_of(const Value& a, const Value& b) {
    return PAIRINGS[a.index()][b.index()];
}

// Call it only once the pairing has shown an integer; for another kind std::get throws
// std::bad_variant_access.
const mpz_class& integer(const Value& value) {
    return std::get<mpz_class>(value);
}

// An integer or rational operand as a rational: a rational as it is, an integer converted into
// `converted` (at most one operand of a pairing of rationals is an integer).
using Converted = std::optional<mpq_class>;

// The reference returned may point into `converted`, which therefore has to outlive it. If both
// operands were integers, the second emplace would overwrite the first number while its reference
// was still in use.
const mpq_class& rational(const Value& value, Converted& converted) {
    if (const mpz_class* n = std::get_if<mpz_class>(&value))
        return converted.emplace(*n);
    return std::get<mpq_class>(value);
}

// An operand of complex arithmetic: a complex value, or a real one converted to binary64.
bool is_complex(const Value& value) {
    return kind_of(value) == Kind::complex;
}

// A real x becomes x + 0i. Division by a complex value and powers use this; add, subtract and
// multiply hand a real operand over as a plain double instead.
Complex complex_of(const Value& value, WorkBudget& budget) {
    if (const Complex* z = std::get_if<Complex>(&value))
        return *z;
    return Complex{to_binary64(value, budget), 0.0};
}

// Sizes are doubles so that sums of them, and the costs worked out from them, cannot wrap around
// as integers could.
double bits(const mpz_class& n) {
    return static_cast<double>(bit_length(n));
}

// Size checks and work charges of exact rational results, before computing them: the unreduced
// parts as for any exact result, the gcds that the reduction to lowest terms takes (GMP reduces
// sums and products through gcds of the operands' parts), and the work of the whole operation.
void check_and_charge_sum(const mpq_class& a, const mpq_class& b, WorkBudget& budget) {
    const RationalSize x = size_of(a), y = size_of(b);
    // The unreduced sum is (an * bd + bn * ad) / (ad * bd), and adding the two products can carry
    // into one more bit. For 3/4 + 5/8 the bound is max(2 + 4, 3 + 3) + 1 = 7 bits; the numerator
    // is 24 + 20 = 44, which takes 6. A difference has the same bound.
    const double num_bits = std::max(x.num.bits + y.den.bits, y.num.bits + x.den.bits) + 1;
    refuse_beyond_exact_limit(num_bits);
    refuse_beyond_exact_limit(x.den.bits + y.den.bits);
    refuse_beyond_gcd_limit(x.den.odd_bits, y.den.odd_bits);
    charge_exact_result(num_bits + x.den.bits + y.den.bits, rational_sum_cost(x, y), budget);
}

void check_and_charge_product(const mpq_class& a, const mpq_class& b, WorkBudget& budget) {
    const RationalSize x = size_of(a), y = size_of(b);
    refuse_beyond_exact_limit(x.num.bits + y.num.bits);
    refuse_beyond_exact_limit(x.den.bits + y.den.bits);
    // A product is reduced crosswise, each numerator against the other operand's denominator. For
    // 2/3 * 9/4 the gcds are gcd(2, 4) = 2 and gcd(9, 3) = 3, which leaves 3/2.
    refuse_beyond_gcd_limit(x.num.odd_bits, y.den.odd_bits);
    refuse_beyond_gcd_limit(y.num.odd_bits, x.den.odd_bits);
    charge_exact_result(x.num.bits + y.num.bits + x.den.bits + y.den.bits,
                        rational_product_cost(x, y), budget);
}

void check_and_charge_quotient(const mpq_class& a, const mpq_class& b, WorkBudget& budget) {
    const RationalSize x = size_of(a), y = size_of(b);
    // Dividing multiplies by the reciprocal, so the parts of b change places: an * bd over ad *
    // bn. The gcds then pair numerator with numerator and denominator with denominator: 3/4
    // divided by 9/8 takes gcd(3, 9) = 3 and gcd(4, 8) = 4, which leaves 2/3. The caller has
    // already ruled out b = 0.
    refuse_beyond_exact_limit(x.num.bits + y.den.bits);
    refuse_beyond_exact_limit(x.den.bits + y.num.bits);
    refuse_beyond_gcd_limit(x.num.odd_bits, y.num.odd_bits);
    refuse_beyond_gcd_limit(x.den.odd_bits, y.den.odd_bits);
    charge_exact_result(x.num.bits + y.den.bits + x.den.bits + y.num.bits,
                        rational_quotient_cost(x, y), budget);
}

void check_and_charge_integer_product(const mpz_class& a, const mpz_class& b, WorkBudget& budget) {
    const double a_bits = bits(a), b_bits = bits(b);
    // The limit is tested with the fewest bits the product can have, so that one which may still
    // fit is not refused: 4 * 4 = 16 takes 3 + 3 - 1 = 5 bits, 7 * 7 = 49 takes 6. The charge
    // below uses the larger figure. With a zero factor the product is 0 however long the other
    // factor is, so there is no size to test.
    if (sgn(a) != 0 && sgn(b) != 0)
        refuse_beyond_exact_limit(a_bits + b_bits - 1);
    charge_exact_result(a_bits + b_bits, product_cost(a_bits, b_bits), budget);
}

void charge_integer_sum(const mpz_class& a, const mpz_class& b, WorkBudget& budget) {
    // A sum or difference is at most one bit longer than its longer operand: 7 + 1 = 8 goes from 3
    // bits to 4.
    const double larger = std::max(bits(a), bits(b));
    charge_exact_result(larger + 1, linear_cost(larger), budget);
}

void charge_integer_division(const mpz_class& a, const mpz_class& b, WorkBudget& budget) {
    const double a_bits = bits(a);
    charge_exact_result(a_bits, division_cost(a_bits, bits(b)), budget);
}

// Negation and the plus sign copy their operand.
void charge_copy(double copied_bits, WorkBudget& budget) {
    charge_exact_result(copied_bits, linear_cost(copied_bits), budget);
}

mpq_class exact_quotient(const mpq_class& a, const mpq_class& b, WorkBudget& budget) {
    // This has to come before any division: GMP does not throw on a zero divisor, it brings the
    // program down.
    if (sgn(b) == 0)
        throw ZeroDivisionFailure{};
    check_and_charge_quotient(a, b, budget);
    return a / b;
}

// floor(a / b) as the floored quotient of the integers an * bd and ad * bn.
mpz_class rational_floor_quotient(const mpq_class& a, const mpq_class& b, WorkBudget& budget) {
    if (sgn(b) == 0)
        throw ZeroDivisionFailure{};
    const double numerator_bits = bits(a.get_num()) + bits(b.get_den());
    const double denominator_bits = bits(a.get_den()) + bits(b.get_num());
    refuse_beyond_exact_limit(numerator_bits);
    refuse_beyond_exact_limit(denominator_bits);
    charge_exact_result(numerator_bits + denominator_bits,
                        product_cost(bits(a.get_num()), bits(b.get_den())) +
                            product_cost(bits(a.get_den()), bits(b.get_num())) +
                            division_cost(numerator_bits, denominator_bits),
                        budget);
    // The products are left unreduced, as a common factor does not change the floor of the
    // quotient, and so no gcd is needed or charged.
    const mpz_class numerator = a.get_num() * b.get_den();
    const mpz_class denominator = a.get_den() * b.get_num();
    mpz_class q;
    // Rounds toward minus infinity whatever the signs, so a negative denominator, which a negative
    // b gives, needs no special case. For -7/2 and 3/4 this divides -28 by 6 and gives -5, where
    // truncation would give -4.
    mpz_fdiv_q(q.get_mpz_t(), numerator.get_mpz_t(), denominator.get_mpz_t());
    return q;
}

// a - b * floor(a / b), which has the sign of b.
mpq_class rational_remainder(const mpq_class& a, const mpq_class& b, WorkBudget& budget) {
    // A zero b is refused inside this call, before anything else is computed. With a = -7/2 and b
    // = 3/4 the quotient is -5, the multiple -15/4 and the remainder 1/4. The sum is charged only
    // after the multiplication because its size depends on the multiple.
    const mpq_class quotient(rational_floor_quotient(a, b, budget));
    check_and_charge_product(b, quotient, budget);
    const mpq_class multiple = b * quotient;
    check_and_charge_sum(a, multiple, budget);
    return a - multiple;
}

// The divisor of floating division, floor division and remainder, after conversion.
double floating_divisor(const Value& b, WorkBudget& budget) {
    const double divisor = to_binary64(b, budget);
    // The test sees the converted value, so an exact divisor that converts to 0.0 counts as zero
    // too, and so does -0.0.
    if (divisor == 0.0)
        throw ZeroDivisionFailure{};
    return divisor;
}

} // namespace

Value add(const Value& a, const Value& b, WorkBudget& budget) {
    switch (pairing_of(a, b)) {
    case Pairing::integers:
        charge_integer_sum(integer(a), integer(b), budget);
        // GMP's operators return unevaluated expressions that refer to their operands; naming
        // mpz_class computes the number here and selects the integer alternative of Value.
        return mpz_class(integer(a) + integer(b));
    case Pairing::rationals: {
        Converted converted;
        const mpq_class& x = rational(a, converted);
        const mpq_class& y = rational(b, converted);
        check_and_charge_sum(x, y, budget);
        // The result stays rational even when it is whole: 1/2 + 1/2 gives the rational 1, not the
        // integer 1.
        return mpq_class(x + y);
    }
    case Pairing::floating:
        return to_binary64(a, budget) + to_binary64(b, budget);
    case Pairing::complex:
        // Addition does not depend on order, so the real operand can go second in both mixed
        // cases.
        if (!is_complex(a))
            return complex_add(std::get<Complex>(b), to_binary64(a, budget));
        if (!is_complex(b))
            return complex_add(std::get<Complex>(a), to_binary64(b, budget));
        return complex_add(std::get<Complex>(a), std::get<Complex>(b));
    case Pairing::empty_groups:
        return EmptyGroup{};
    case Pairing::empty_group_and_integer:
    case Pairing::unsupported:
        break;
    }
    throw GeneralFailure{FailureReason::unsupported_operand};
}

Value subtract(const Value& a, const Value& b, WorkBudget& budget) {
    switch (pairing_of(a, b)) {
    case Pairing::integers:
        charge_integer_sum(integer(a), integer(b), budget);
        return mpz_class(integer(a) - integer(b));
    case Pairing::rationals: {
        Converted converted;
        const mpq_class& x = rational(a, converted);
        const mpq_class& y = rational(b, converted);
        check_and_charge_sum(x, y, budget);
        return mpq_class(x - y);
    }
    case Pairing::floating:
        return to_binary64(a, budget) - to_binary64(b, budget);
    case Pairing::complex:
        // Here the order counts, so a real left operand stays on the left, unlike in add.
        if (!is_complex(a))
            return complex_subtract(to_binary64(a, budget), std::get<Complex>(b));
        if (!is_complex(b))
            return complex_subtract(std::get<Complex>(a), to_binary64(b, budget));
        return complex_subtract(std::get<Complex>(a), std::get<Complex>(b));
    case Pairing::empty_groups:
    case Pairing::empty_group_and_integer:
    case Pairing::unsupported:
        break;
    }
    throw GeneralFailure{FailureReason::unsupported_operand};
}

Value multiply(const Value& a, const Value& b, WorkBudget& budget) {
    switch (pairing_of(a, b)) {
    case Pairing::integers:
        check_and_charge_integer_product(integer(a), integer(b), budget);
        return mpz_class(integer(a) * integer(b));
    case Pairing::rationals: {
        Converted converted;
        const mpq_class& x = rational(a, converted);
        const mpq_class& y = rational(b, converted);
        check_and_charge_product(x, y, budget);
        return mpq_class(x * y);
    }
    case Pairing::floating:
        return to_binary64(a, budget) * to_binary64(b, budget);
    case Pairing::complex:
        if (!is_complex(a))
            return complex_multiply(std::get<Complex>(b), to_binary64(a, budget));
        if (!is_complex(b))
            return complex_multiply(std::get<Complex>(a), to_binary64(b, budget));
        return complex_multiply(std::get<Complex>(a), std::get<Complex>(b));
    case Pairing::empty_group_and_integer:
        // The integer's value plays no part: zero and negative numbers give the empty group as
        // well.
        return EmptyGroup{};
    case Pairing::empty_groups:
    case Pairing::unsupported:
        break;
    }
    throw GeneralFailure{FailureReason::unsupported_operand};
}

Value divide(const Value& a, const Value& b, WorkBudget& budget) {
    switch (pairing_of(a, b)) {
    case Pairing::integers:
        if (sgn(integer(b)) == 0)
            throw ZeroDivisionFailure{};
        // Two integers give a binary64 number even when the division is exact: 6 / 3 is 2.0. Both
        // go in whole, not as two doubles, since they may lie beyond binary64 when their quotient
        // does not: 10^400 / 10^399 is 10.
        return quotient_to_binary64(integer(a), integer(b), budget);
    case Pairing::rationals: {
        Converted converted;
        return exact_quotient(rational(a, converted), rational(b, converted), budget);
    }
    case Pairing::floating: {
        // Converting a in its own statement fixes the order: if both conversions would fail, the
        // failure of a is the one reported. Within a single expression C++ leaves the order of the
        // two open.
        const double x = to_binary64(a, budget);
        return x / floating_divisor(b, budget);
    }
    case Pairing::complex:
        if (!is_complex(b))
            return complex_divide(std::get<Complex>(a), to_binary64(b, budget));
        return complex_divide(complex_of(a, budget), std::get<Complex>(b));
    case Pairing::empty_groups:
    case Pairing::empty_group_and_integer:
    case Pairing::unsupported:
        break;
    }
    throw GeneralFailure{FailureReason::unsupported_operand};
}

namespace {

// The two halves of a floored division: a // b and a % b.
enum class FlooredPart { quotient, remainder };

// Serves both operators, so they select the arithmetic and refuse a zero divisor in the same way.
Value floored(const Value& a, const Value& b, FlooredPart part, WorkBudget& budget) {
    switch (pairing_of(a, b)) {
    case Pairing::integers: {
        if (sgn(integer(b)) == 0)
            throw ZeroDivisionFailure{};
        charge_integer_division(integer(a), integer(b), budget);
        mpz_class result;
        // Both GMP calls round the quotient down, so the remainder takes the sign of b: -7 and 2
        // give -4 and 1, 7 and -2 give -4 and -1. Using a truncating call for one of them would
        // break a = b * quotient + remainder.
        if (part == FlooredPart::quotient)
            mpz_fdiv_q(result.get_mpz_t(), integer(a).get_mpz_t(), integer(b).get_mpz_t());
        else
            mpz_fdiv_r(result.get_mpz_t(), integer(a).get_mpz_t(), integer(b).get_mpz_t());
        return result;
    }
    case Pairing::rationals: {
        Converted converted;
        const mpq_class& x = rational(a, converted);
        const mpq_class& y = rational(b, converted);
        // The quotient of two rationals comes back as an integer value, while their remainder
        // stays rational.
        if (part == FlooredPart::quotient)
            return rational_floor_quotient(x, y, budget);
        return rational_remainder(x, y, budget);
    }
    case Pairing::floating: {
        const double x = to_binary64(a, budget);
        const FlooredDivision division = floored_division(x, floating_divisor(b, budget));
        return part == FlooredPart::quotient ? division.quotient : division.remainder;
    }
    case Pairing::complex:
    case Pairing::empty_groups:
    case Pairing::empty_group_and_integer:
    case Pairing::unsupported:
        break;
    }
    throw GeneralFailure{FailureReason::unsupported_operand};
}

} // namespace

Value floor_divide(const Value& a, const Value& b, WorkBudget& budget) {
    return floored(a, b, FlooredPart::quotient, budget);
}

Value remainder(const Value& a, const Value& b, WorkBudget& budget) {
    return floored(a, b, FlooredPart::remainder, budget);
}

namespace {

// Which power a pair of base and exponent kinds selects.
enum class PowerRule {
    integer_exponent_of_integer,   // integer for b >= 0, floating power for b < 0
    rational_exponent_of_integer,  // integral b: integer for b >= 0, rational for b < 0
    integer_exponent_of_rational,  // rational
    rational_exponent_of_rational, // integral b: rational
    floating,
    complex,
    unsupported,
};

// Rows: kind of the base; columns: kind of the exponent (integer, rational, floating, complex,
// empty group).
constexpr PowerRule POWER_RULES[KIND_COUNT][KIND_COUNT] = {
    {PowerRule::integer_exponent_of_integer, PowerRule::rational_exponent_of_integer,
     PowerRule::floating, PowerRule::complex, PowerRule::unsupported},
    {PowerRule::integer_exponent_of_rational, PowerRule::rational_exponent_of_rational,
     PowerRule::floating, PowerRule::complex, PowerRule::unsupported},
    {PowerRule::floating, PowerRule::floating, PowerRule::floating, PowerRule::complex,
     PowerRule::unsupported},
    {PowerRule::complex, PowerRule::complex, PowerRule::complex, PowerRule::complex,
     PowerRule::unsupported},
    {PowerRule::unsupported, PowerRule::unsupported, PowerRule::unsupported, PowerRule::unsupported,
     PowerRule::unsupported},
};

Value floating_power_of(const Value& a, const Value& b, WorkBudget& budget) {
    const double base = to_binary64(a, budget);
    return floating_power(base, to_binary64(b, budget), budget);
}

} // namespace

Value power(const Value& a, const Value& b, WorkBudget& budget) {
    // The table knows only the kinds; the sign of an exponent, and whether a rational one is
    // whole, are looked at in the cases below.
    switch (POWER_RULES[a.index()][b.index()]) {
    case PowerRule::integer_exponent_of_integer:
        if (sgn(integer(b)) >= 0)
            return integer_power(integer(a), integer(b), budget);
        return floating_power_of(a, b, budget);
    case PowerRule::rational_exponent_of_integer: {
        const mpq_class& exponent = std::get<mpq_class>(b);
        // A denominator of 1 marks a whole exponent only because rationals are kept in lowest
        // terms: 4/2 is held as 2/1.
        if (exponent.get_den() != 1)
            return floating_power_of(a, b, budget);
        if (sgn(exponent) >= 0)
            return integer_power(integer(a), exponent.get_num(), budget);
        // Pays for copying the base into a rational. The power then stays exact: 2 to the rational
        // -1 is 1/2, while 2 to the integer -1 goes through floating_power_of.
        charge_copy(bits(integer(a)), budget);
        return rational_power(mpq_class(integer(a)), exponent.get_num(), budget);
    }
    case PowerRule::integer_exponent_of_rational:
        return rational_power(std::get<mpq_class>(a), integer(b), budget);
    case PowerRule::rational_exponent_of_rational: {
        const mpq_class& exponent = std::get<mpq_class>(b);
        if (exponent.get_den() != 1)
            return floating_power_of(a, b, budget);
        return rational_power(std::get<mpq_class>(a), exponent.get_num(), budget);
    }
    case PowerRule::floating:
        return floating_power_of(a, b, budget);
    case PowerRule::complex: {
        // The base is converted before the exponent, so its failure comes first, as in
        // floating_power_of.
        const Complex base = complex_of(a, budget);
        return complex_power(base, complex_of(b, budget), budget);
    }
    case PowerRule::unsupported:
        break;
    }
    throw GeneralFailure{FailureReason::unsupported_operand};
}

Value negate(const Value& a, WorkBudget& budget) {
    switch (kind_of(a)) {
    case Kind::integer:
        charge_copy(bits(integer(a)), budget);
        return mpz_class(-integer(a));
    case Kind::rational: {
        const mpq_class& q = std::get<mpq_class>(a);
        charge_copy(bits(q.get_num()) + bits(q.get_den()), budget);
        return mpq_class(-q);
    }
    case Kind::floating:
        // Flips the sign of zero too: 0.0 becomes -0.0, which subtracting from 0.0 would not give.
        return -std::get<double>(a);
    case Kind::complex: {
        const Complex z = std::get<Complex>(a);
        return Complex{-z.re, -z.im};
    }
    case Kind::empty_group:
        break;
    }
    throw GeneralFailure{FailureReason::unsupported_operand};
}

// Floating and complex values are returned without a charge, having a fixed size. The empty group
// needs its own test, or the final return would let it through.
Value unary_plus(const Value& a, WorkBudget& budget) {
    if (const mpz_class* n = std::get_if<mpz_class>(&a))
        charge_copy(bits(*n), budget);
    else if (const mpq_class* q = std::get_if<mpq_class>(&a))
        charge_copy(bits(q->get_num()) + bits(q->get_den()), budget);
    else if (kind_of(a) == Kind::empty_group)
        throw GeneralFailure{FailureReason::unsupported_operand};
    return a;
}

} // namespace tavrin
