/*
 * Moves the level camera in three independent ways: following the vehicle along z, jittering about
 * a rest place, and tweening between two views. Shake is static and works on the instance set in
 * Awake; its coroutine rereads the end time and strength from fields each frame, so later calls
 * steer a shake already running.
 */
#include "levelplay/Cameras.h"

#include "levelplay/GameController.h"
#include "platform/engine/Accessibility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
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
    // Only z comes from the target: at z 100 with zOffset 9 the camera stands at 91. The x and y
    // offsets are taken off the camera's own place each frame, so they add up unless 0.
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
    // A running shake takes the new end and strength in place: the vehicle at speed asks for
    // one every frame, and a new routine each frame would cost an allocation each.
    self->end_ = engine::Time::time() + duration;
    // The latest call wins, even when it is weaker or ends sooner than the running shake.
    self->amount_ = amount;
    if (engine::World::Current().scheduler().IsRunning(self->running_)) return;
    self->running_ = self->StartCoroutine(self->ShakeRoutine());
}

engine::Routine S_CameraShake::ShakeRoutine() {
    while (engine::Time::time() < end_) {
        // Measured from the rest place saved in Awake, not the current one, so the jitter cannot
        // wander off.
        transform().localPosition = _originalPos + engine::Random::insideUnitSphere() * amount_;
        co_await engine::NextFrame{};
    }
    transform().localPosition = _originalPos;
}

void HCTCameraView::Start() {
    defaultPosition = transform().localPosition;
    defaultRotation = transform().localEulerAngles();
}

void HCTCameraView::CameraChange() {
    // From 0 the first call gives 1, the long view; the next gives 2, the default view; then 3
    // wraps to 1.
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
