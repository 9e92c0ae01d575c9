#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

namespace tavrin::testing {

// Seeded arguments, the same on every platform (from the engine's bits, no distribution).
class Arguments {
  public:
    explicit Arguments(std::uint64_t seed) : engine_(seed) {}
    // Any binary64 bit pattern: every exponent equally likely, NaNs and infinities included.
    double any() { return std::bit_cast<double>(engine_()); }
    // Uniform in [low, high).
    double between(double low, double high) {
        const double unit = static_cast<double>(engine_() >> 11) * 0x1p-53;
        return low + (high - low) * unit;
    }
    // |x| with a random significand and an exponent uniform in [low, high), random sign.
    double magnitude_between(int low, int high) {
        const std::uint64_t bits = engine_();
        const int exponent =
            low + static_cast<int>((bits >> 53) % static_cast<unsigned>(high - low));
        const double significand = 1.0 + static_cast<double>(bits & ((1ULL << 52) - 1)) * 0x1p-52;
        const double x = std::ldexp(significand, exponent);
        return (engine_() & 1) ? -x : x;
    }

  private:
    std::mt19937_64 engine_;
};

} // namespace tavrin::testing
