#pragma once

// Expressions as the rewriting of ordinary display texts produces them.
inline constexpr const char* typical_expressions[] = {
    "((1+2)*(3+4)-5)/(6+7)*Fraction('8.5')",
    "math.sqrt(2)+Fraction('3.141592653589793')",
    "2**-2**2",
    "1e-05+1",
    "Fraction('2.5')**2",
};
