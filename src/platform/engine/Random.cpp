#include "platform/engine/Random.h"

#include "platform/engine/World.h"

namespace engine {

int RandomSource::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Plain modulo of a 32-bit draw: the bias is far below anything a game can notice, and
    // unlike the standard distributions it gives the same numbers on every library.
    const std::uint32_t span = static_cast<std::uint32_t>(hi - lo);
    return lo + static_cast<int>(rng_() % span);
}

float RandomSource::Range(float lo, float hi) {
    const double unit = static_cast<double>(rng_()) / 4294967295.0;
    return static_cast<float>(lo + (hi - lo) * unit);
}

Vec3 RandomSource::insideUnitSphere() {
    for (;;) {
        const Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

int Random::Range(int lo, int hi) {
    return World::Current().random().Range(lo, hi);
}
float Random::Range(float lo, float hi) {
    return World::Current().random().Range(lo, hi);
}
float Random::value() {
    return World::Current().random().value();
}
Vec3 Random::insideUnitSphere() {
    return World::Current().random().insideUnitSphere();
}

}  // namespace engine
