#pragma once

namespace engine {

// Clocks of one world, sampled once per frame.
struct TimeState {
    static constexpr int kFrameRate = 60;
    static constexpr float kFrameSeconds = 1.0f / kFrameRate;
    static constexpr float kFixedStep = 0.02f;

    double gameTime = 0;
    double realTime = 0;
    float timeScale = 1;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    long frame = 0;
    double fixedAccumulator = 0;
    bool inFixedStep = false;
};

// The game's view of the clocks of the running world.
class Time {
  public:
    static float deltaTime();  // 1/60 x time scale; the fixed step inside a physics step
    static float unscaledDeltaTime();
    static float time();  // game time
    static float realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    static long frameCount();
    static constexpr float fixedDeltaTime = TimeState::kFixedStep;
};

}  // namespace engine
