#pragma once

#include <cstdint>

namespace synth {

// White noise from a fixed seed, so every run writes the same bytes on every machine.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed == 0 ? 1 : seed) {}

    // Next value in [-1, 1).
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(static_cast<double>(state_) / 2147483648.0 - 1.0);
    }

  private:
    std::uint32_t state_;
};

}  // namespace synth
