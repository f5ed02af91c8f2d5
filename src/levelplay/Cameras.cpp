#include "levelplay/Cameras.h"

#include "levelplay/GameController.h"
#include "platform/engine/Accessibility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/tween/Tweens.h"

namespace game {

using engine::Tweens;
using engine::Vec3;

void CameraFollowCar::Start() {
    if (GameController::_instance) target = GameController::_instance->myPlayer;
}

void CameraFollowCar::LateUpdate() {
    const GameController* gc = GameController::_instance.get();
    if (!target || (gc && gc->isLevelComplete)) return;
    const Vec3 own = transform().position();
    transform().SetPosition(
        Vec3(own.x - xOffset, own.y - yOffset, target->transform.position().z - zOffset));
}

void S_CameraShake::Awake() {
    _instance = this;
    _originalPos = transform().localPosition;
}

void S_CameraShake::Shake(float duration, float amount) {
    S_CameraShake* self = _instance.get();
    if (!self || !self->gameObject()->activeInHierarchy()) return;
    if (engine::Accessibility::reducedMotion) return;
    self->StopCoroutine(self->running_);
    self->running_ = self->StartCoroutine(self->ShakeRoutine(duration, amount));
}

engine::Routine S_CameraShake::ShakeRoutine(float duration, float amount) {
    const float end = engine::Time::time() + duration;
    while (engine::Time::time() < end) {
        transform().localPosition = _originalPos + engine::Random::insideUnitSphere() * amount;
        co_await engine::NextFrame{};
    }
    transform().localPosition = _originalPos;
}

void HCTCameraView::Start() {
    defaultPosition = transform().localPosition;
    defaultRotation = transform().localEulerAngles();
}

void HCTCameraView::CameraChange() {
    camIndex += 1;
    if (camIndex > 2) camIndex = 1;
    if (camIndex == 2) {
        DefaultCamera();
    } else {
        LongViewCamera();
    }
}

void HCTCameraView::DefaultCamera() {
    Tweens::MoveLocal(gameObject(), defaultPosition, 1).setEase(easetypeEffect);
    Tweens::RotateLocal(gameObject(), defaultRotation, 1).setEase(easetypeEffect);
}

void HCTCameraView::LongViewCamera() {
    if (!longViewPos) return;
    Tweens::MoveLocal(gameObject(), longViewPos->transform.localPosition, 0.5f)
        .setEase(easetypeEffect);
    Tweens::RotateLocal(gameObject(), longViewPos->transform.localEulerAngles(), 0.5f)
        .setEase(easetypeEffect);
}

}  // namespace game
