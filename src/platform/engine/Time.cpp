/*
 * Gives game code the current world's clocks; each call goes through World::Current(), which
 * throws when no world is running.
 */
#include "platform/engine/Time.h"

#include "platform/engine/World.h"

namespace engine {

float Time::deltaTime() {
    const TimeState& t = World::Current().time();
    return t.inFixedStep ? TimeState::kFixedStep : t.deltaTime;
}
float Time::unscaledDeltaTime() {
    return World::Current().time().unscaledDeltaTime;
}
float Time::time() {
    return static_cast<float>(World::Current().time().gameTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(World::Current().time().realTime);
}
float Time::timeScale() {
    return World::Current().time().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0. The current deltaTime stays as it is until the next Frame works
    // it out again.
    World::Current().time().timeScale = scale < 0 ? 0 : scale;
}
long Time::frameCount() {
    return World::Current().time().frame;
}

}  // namespace engine
