#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/render/Renderers.h"

namespace backend {

struct Particle {
    engine::Vec3 position;
    engine::Vec3 velocity;
    float age;
    float lifetime;
};

// The particles of one system, in world space: emitted at the system's rate into a cone
// around its forward axis, moving at its start speed until their lifetime is over. Its own
// random source keeps drawing from disturbing the game's.
class ParticleEmitter {
  public:
    static constexpr std::size_t kMaxParticles = 1000;
    static constexpr float kConeDegrees = 25;

    explicit ParticleEmitter(std::uint32_t seed) : random_(seed | 1u) {}

    void Step(const engine::ParticleSystem& system, const engine::Vec3& origin,
              const engine::Quat& rotation, float dt);
    const std::vector<Particle>& particles() const { return particles_; }

  private:
    float Random01();

    std::vector<Particle> particles_;
    float owed_ = 0;  // emissions carried to the next step
    std::uint32_t random_;
};

}  // namespace backend
