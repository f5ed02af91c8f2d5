#pragma once

#include <cstdint>
#include <random>

#include "platform/engine/Math.h"

namespace engine {

// The world's one seeded random source, so that a run can be replayed.
class RandomSource {
  public:
    explicit RandomSource(std::uint32_t seed) : rng_(seed) {}
    void Seed(std::uint32_t seed) { rng_.seed(seed); }
    int Range(int minInclusive, int maxExclusive);
    float Range(float minInclusive, float maxInclusive);
    float value() { return Range(0.0f, 1.0f); }
    Vec3 insideUnitSphere();

  private:
    std::mt19937 rng_;
};

// The game's view of the world's random source.
class Random {
  public:
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();
    static Vec3 insideUnitSphere();
};

}  // namespace engine
