#pragma once

namespace tavrin {

// log2 x for a positive, finite, normal x, for estimates of sizes and costs: cheap, the same on
// every platform (it uses only IEEE operations), exact for every power of two, and within
// 2^-51 + ulp(log2 x) / 2 of the exact value (see the .cpp). Not correctly rounded: a result
// text never depends on it.
double size_log2(double x);

} // namespace tavrin
