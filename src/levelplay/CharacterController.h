#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace game {

// Drives the vehicle forward, ever faster, and slides it while a steering button is held;
// the level's tunnel turns against the steering.
class CharacterController : public engine::Component {
  public:
    bool turnLeft = false;
    bool turnRight = false;
    float charSpeed = 10;
    float turnSpeed = 5;
    int moveOffSet = 0;
    engine::Vec3 currentPosition{0.0f};
    engine::GameObject* tunnel = nullptr;
    engine::GameObject* speedEffect = nullptr;
    float tunnelTurnBack = 18;
    float tunnelTurnSpeed = 2;
    bool reachedMaxSpeed = false;
    bool camShake = false;

    // Sum of the tunnel turns applied, in degrees, for reports.
    double tunnelAngle = 0;

    static inline engine::Ref<CharacterController> _instance;
    static inline bool startRunnning = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void CrashEffectAnim();
    void ShakeCarFalse();

  private:
    void Slide(float sideways, float tunnelDegrees);
};

}  // namespace game
