#include "platform/backend/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace backend {

using engine::Vec3;

float ParticleEmitter::Random01() {
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    return static_cast<float>(random_ >> 8) / 16777216.0f;
}

void ParticleEmitter::Step(const engine::ParticleSystem& system, const Vec3& origin,
                           const engine::Quat& rotation, float dt) {
    for (Particle& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!system.playing || system.startLifetime <= 0 || !(system.emissionRate > 0)) {
        owed_ = 0;
        return;
    }
    owed_ += std::min(system.emissionRate * dt, static_cast<float>(kMaxParticles));
    const float due = std::floor(owed_);
    owed_ -= due;
    const std::size_t room = kMaxParticles - particles_.size();
    const std::size_t count = due < static_cast<float>(room) ? static_cast<std::size_t>(due) : room;
    const float spread = std::tan(glm::radians(kConeDegrees));
    // Room for the most there can be, taken once: growing step by step allocates again and
    // again while the first particles come out.
    if (count > 0 && particles_.capacity() < kMaxParticles) particles_.reserve(kMaxParticles);
    for (std::size_t i = 0; i < count; ++i) {
        // A point in the unit disc, taken as the tilt off the forward axis.
        const float angle = Random01() * 6.2831853f;
        const float radius = std::sqrt(Random01()) * spread;
        const Vec3 local =
            glm::normalize(Vec3(std::cos(angle) * radius, std::sin(angle) * radius, 1.0f));
        // Spread births over the step so a burst does not come out as one blob.
        const float born = Random01() * dt;
        const Vec3 velocity = rotation * local * system.startSpeed;
        particles_.push_back({origin + velocity * born, velocity, born, system.startLifetime});
    }
}

}  // namespace backend
