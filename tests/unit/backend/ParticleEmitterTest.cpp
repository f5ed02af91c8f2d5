/*
 * Steps a ParticleEmitter at a fixed pace and checks the particles it then holds. Tests set the
 * shared system or rotation first and call Run after; Run hands them to every Step, so a change
 * counts from the next Run on, while the emitter keeps its particles between runs.
 */
#include "platform/backend/render/ParticleEmitter.h"

#include <gtest/gtest.h>

namespace backend {
namespace {

using engine::Vec3;

class ParticleEmitterTest : public testing::Test {
  protected:
    // Steps at 60 a second for `seconds`, each step advancing `dt`.
    void Run(float seconds, float dt = 1.0f / 60) {
        // The number of steps comes from `seconds` alone, so Run(1, 0) still makes 60 steps, none
        // of which advances time.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            emitter.Step(system, origin, rotation, dt);
        }
    }
    engine::ParticleSystem system;
    ParticleEmitter emitter{7};
    Vec3 origin{1, 2, 3};
    engine::Quat rotation{1, 0, 0, 0};
};

TEST_F(ParticleEmitterTest, HoldsRateTimesLifetimeOnceRunning) {
    system.emissionRate = 30;
    system.startLifetime = 0.5f;
    Run(2);
    // 30 a second living 0.5 s make 15 at a time. Two seconds is well past the first deaths, and
    // the margin allows for births and deaths that fall between steps.
    EXPECT_NEAR(static_cast<float>(emitter.particles().size()), 15.0f, 1.5f);
}

TEST_F(ParticleEmitterTest, FliesAlongTheForwardAxisWithinTheCone) {
    system.emissionRate = 120;
    system.startSpeed = 4;
    rotation = engine::EulerDegrees({0, 90, 0});  // forward is now +x
    Run(0.5f);
    ASSERT_FALSE(emitter.particles().empty());
    // The cosine shrinks as the angle grows, so inside the cone means at least this value.
    const float cosCone = std::cos(glm::radians(ParticleEmitter::kConeDegrees)) - 1e-4f;
    for (const Particle& p : emitter.particles()) {
        EXPECT_NEAR(glm::length(p.velocity), 4, 1e-3f);
        EXPECT_GE(glm::dot(glm::normalize(p.velocity), Vec3(1, 0, 0)), cosCone);
        EXPECT_GT(p.position.x, origin.x - 1e-4f);
    }
}

TEST_F(ParticleEmitterTest, StoppedOrPausedSystemsEmitNothing) {
    system.emissionRate = 60;
    system.Stop();
    Run(1);
    EXPECT_TRUE(emitter.particles().empty());
    system.Play();
    Run(0.2f);
    const auto before = emitter.particles().size();
    Run(1, 0.0f);  // game time held still
    EXPECT_EQ(emitter.particles().size(), before);
}

TEST_F(ParticleEmitterTest, AbsurdRatesAreCapped) {
    system.emissionRate = 1e9f;
    system.startLifetime = 100;
    Run(0.1f);
    // About 1e8 particles are asked for in 0.1 s and none lives short enough to die, so the count
    // has to sit exactly at the cap.
    EXPECT_EQ(emitter.particles().size(), ParticleEmitter::kMaxParticles);
}

}  // namespace
}  // namespace backend
