/*
 * Drives the vehicle each frame once startRunnning is set and no help is showing: speed first,
 * then the forward move, then the sideways slide with the tunnel's turn. A failed level stops all
 * movement after a single strong shake.
 */
#include "levelplay/CharacterController.h"

#include <cmath>

#include "levelplay/Cameras.h"
#include "levelplay/GameController.h"
#include "levelplay/Help.h"
#include "levelplay/LevelData.h"
#include "platform/engine/Accessibility.h"
#include "platform/engine/GameObject.h"

namespace game {

using engine::Time;

void CharacterController::Awake() {
    _instance = this;
}

void CharacterController::Start() {
    if (LevelData::_instance) tunnel = LevelData::_instance->tunnel;
    // The flag is static and outlives this component, so a new level has to clear it or the
    // vehicle would set off at once.
    startRunnning = false;
    if (speedEffect) speedEffect->SetActive(false);
}

void CharacterController::Update() {
    if (!startRunnning || Help::isShowingHelp) return;
    const GameController* gc = GameController::_instance.get();
    if (gc && gc->isLevelFail) {
        if (!camShake) {
            S_CameraShake::Shake(1, 0.7f);
            camShake = true;
        }
        return;
    }
    // With the gain below, a finished level loses 0.45 a frame, 45 becoming 44.55, until the speed
    // settles at 0.55.
    if (gc && gc->isLevelComplete) charSpeed = std::max(charSpeed - 0.5f, 0.5f);
    // Per displayed frame, also while paused: the vehicle resumes at the speed it would have.
    charSpeed += 0.05f;
    const float dt = Time::deltaTime();
    transform().Translate(engine::kForward * (charSpeed * dt));
    currentPosition = transform().position();
    if (charSpeed > 20) S_CameraShake::Shake(10, 0.04f);
    // At the cap each frame's gain lands above 45 again, so this branch keeps running and
    // reachedMaxSpeed limits the effect's switching to the first time.
    if (charSpeed > 45) {
        charSpeed = 45;
        if (!reachedMaxSpeed) {
            // The streaks are motion on screen that a player may have asked not to see.
            if (speedEffect) speedEffect->SetActive(!engine::Accessibility::reducedMotion);
            reachedMaxSpeed = true;
        }
    } else if (speedEffect) {
        speedEffect->SetActive(false);
    }

    // Right wins when both are held. moveOffSet remembers the side, so that after release the
    // vehicle slides back towards the middle.
    if (turnRight) {
        moveOffSet = 1;
        Slide(turnSpeed * dt, -(tunnelTurnSpeed * dt));
    } else if (turnLeft) {
        moveOffSet = -1;
        Slide(-turnSpeed * dt, tunnelTurnSpeed * dt);
    } else if (moveOffSet != 0) {
        if (moveOffSet == 1) {
            // The tunnel keeps turning the way it did while steering, but faster: 5 * 18 = 90
            // degrees a second by default, against 2.
            Slide(-turnSpeed * dt, -(turnSpeed * tunnelTurnBack * dt));
        } else {
            Slide(turnSpeed * dt, turnSpeed * tunnelTurnBack * dt);
        }
        // Tested on the place sampled before this frame's sideways move.
        if (std::abs(currentPosition.x) <= 0.1f && currentPosition.y < 3) moveOffSet = 0;
    }
}

void CharacterController::Slide(float sideways, float tunnelDegrees) {
    transform().Translate(engine::kRight * sideways);
    if (tunnel) tunnel->transform.Rotate(engine::Vec3(0, 0, tunnelDegrees));
    tunnelAngle += tunnelDegrees;
}

void CharacterController::CrashEffectAnim() {
    S_CameraShake::Shake(1, 0.7f);
    camShake = true;
}

// Only resets the vehicle's rotation; the camera shake and camShake stay as they are.
void CharacterController::ShakeCarFalse() {
    transform().SetEulerAngles(engine::Vec3(0.0f));
}

}  // namespace game
