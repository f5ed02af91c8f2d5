#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Easing.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace game {

// Keeps the level camera behind the vehicle along the track.
class CameraFollowCar : public engine::Component {
  public:
    engine::GameObject* target = nullptr;
    float xOffset = 0, yOffset = 0, zOffset = 9;

    void Start() override;
    void LateUpdate() override;
};

// Jitters the camera for a time and strength; a new shake replaces the running one. It sits
// on the camera's parent (or on the camera where nothing else moves it).
class S_CameraShake : public engine::Component {
  public:
    engine::Vec3 _originalPos{0.0f};
    static inline engine::Ref<S_CameraShake> _instance;

    void Awake() override;
    static void Shake(float duration, float amount);

  private:
    engine::Routine ShakeRoutine();
    engine::RoutineId running_ = 0;
    float end_ = 0;  // game time
    float amount_ = 0;
};

// Toggles the camera between its default view and a long view.
class HCTCameraView : public engine::Component {
  public:
    int camIndex = 0;
    engine::Vec3 defaultPosition{0.0f};
    engine::Vec3 defaultRotation{0.0f};
    engine::GameObject* longViewPos = nullptr;
    engine::Ease easetypeEffect = engine::Ease::Linear;
    static inline engine::Ref<HCTCameraView> _instance;

    void Awake() override { _instance = this; }
    void Start() override;

    void CameraChange();
    void DefaultCamera();
    void LongViewCamera();
};

}  // namespace game
