/*
 * Turns the vehicle's physics contacts into game events and keeps the driver's animation in step.
 * Triggers are told apart by tag: the finish line, the gate and coins; a collision counts only
 * with an obstacle. Outcomes are flagged on the GameController at the moment of contact, while the
 * result pages follow through delayed calls. Code that wants another animation sets myanim first
 * and then calls ChangeCharAnim, which reads it.
 */
#include "levelplay/PlayerManager.h"

#include "frontend/AudioClipManager.h"
#include "levelplay/FinishPresentation.h"
#include "levelplay/FunTextController.h"
#include "levelplay/GameController.h"
#include "levelplay/LevelData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Renderers.h"

namespace game {

using engine::GameObject;

void PlayerManager::Awake() {
    _instance = this;
}

void PlayerManager::Start() {
    if (!rgb) rgb = GetComponent<engine::Rigidbody>();
    if (!charAnim) charAnim = gameObject()->GetComponentInChildren<engine::Animator>(true);
    // Takes the first enabled controller found in the world. If there is none and none was
    // assigned, a crash just shows no message.
    for (engine::Component* c : engine::World::Current().components()) {
        if (auto* f = dynamic_cast<FunTextController*>(c); f && f->isActiveAndEnabled()) {
            funtextcontroller = f;
            break;
        }
    }
}

void PlayerManager::LateUpdate() {
    GameController* gc = GameController::_instance.get();
    if (gc && gc->isLevelComplete && LevelData::_instance && LevelData::_instance->finishCam) {
        LevelData::_instance->finishCam->transform.LookAt(transform().position());
    }
}

void PlayerManager::ChangeCharAnim() {
    if (!charAnim) return;
    // RunFast is due 5 s after the run begins; left pending, it would break into a die or victory
    // animation started in the meantime.
    CancelInvoke(&PlayerManager::RunFast);
    // Drops idle, run, hit and die requests still waiting, so that an older one does not compete
    // with the trigger set below.
    for (const char* t : {"Idle1", "Idle2", "Idle3", "Run", "RunFast", "Hit", "Die"})
        charAnim->ResetTrigger(t);
    switch (myanim) {
        case myAnimEnum::idle:
            // The upper bound is left out, so this gives Idle1 to Idle3, the same three names that
            // are reset above.
            charAnim->SetTrigger("Idle" + std::to_string(engine::Random::Range(1, 4)));
            break;
        case myAnimEnum::run:
            charAnim->SetTrigger("Run");
            Invoke(&PlayerManager::RunFast, 5);
            break;
        case myAnimEnum::hit:
            charAnim->SetTrigger("Hit");
            break;
        case myAnimEnum::die:
            charAnim->SetTrigger("Die");
            break;
        case myAnimEnum::victory:
            charAnim->SetTrigger("Victory" + std::to_string(engine::Random::Range(1, 7)));
            break;
    }
}

void PlayerManager::RunFast() {
    if (charAnim) charAnim->SetTrigger("RunFast");
}

void PlayerManager::OnTriggerEnter(engine::Collider& other) {
    GameController* gc = GameController::_instance.get();
    GameObject* hit = other.gameObject();
    const std::string& tag = hit->tag;
    if (tag == "LC") {
        // Set at contact rather than with the page: from here PauseClick refuses, the chat bubble
        // stops coming back and LateUpdate aims the finish camera at the vehicle.
        if (gc) gc->isLevelComplete = true;
        if (LevelData::_instance && LevelData::_instance->finishCam) {
            if (auto* cam = LevelData::_instance->finishCam->GetComponent<engine::Camera>())
                cam->SetEnabled(true);
        }
        if (gc && gc->mainCamera) {
            if (auto* cam = gc->mainCamera->GetComponent<engine::Camera>()) cam->SetEnabled(false);
        }
        myanim = myAnimEnum::victory;
        ChangeCharAnim();
        // The level is won at the line: its coins and the next level are kept however the
        // player leaves in the 2 s before the page.
        if (gc) gc->SettleLevel();
        Invoke(&PlayerManager::CallLevelComplete, 2);
    } else if (tag == "LcDoorOpen") {
        // Further gate contacts within one second are ignored, so the door and its sound start
        // once for one passage.
        if (hasTriggered) return;
        if (FinishPresentation::instance) FinishPresentation::instance->OpenDoor();
        hasTriggered = true;
        Invoke(&PlayerManager::ClearTriggered, 1);
        if (gc) gc->ShowWinEmojiPopup();
        AudioClipManager::Play(SoundSlot::kFinishGate);
    } else if (tag == "Coin") {
        if (coinCollected) return;
        AudioClipManager::Play(SoundSlot::kCoin);
        // Half a unit above the vehicle and 6 further along z: from y = 1 and z = 40 the effect
        // appears at y = 1.5 and z = 46.
        const engine::Vec3 at(transform().localPosition.x, transform().position().y + 0.5f,
                              transform().position().z + 6);
        coinCollected = true;
        if (gc) {
            gc->IncreaseCoinCount();
            gc->ShowCoinEffect(at);
        }
        coinCollected = false;
        // Switched off once counted, which takes the coin out of the scene.
        hit->SetActive(false);
    }
}

void PlayerManager::OnCollisionEnter(engine::Collision& collision) {
    if (collision.gameObject->tag != "Obstacle" || hasCrashed) return;
    hasCrashed = true;
    AudioClipManager::Play(SoundSlot::kCrash);
    myanim = myAnimEnum::die;
    ChangeCharAnim();
    if (GameController* gc = GameController::_instance.get()) {
        // The fail page comes 2.5 s later, but the flag already blocks pausing and ends the chat
        // bubble's cycle.
        gc->isLevelFail = true;
        // At the vehicle's nose, where it met the obstacle.
        gc->ShowCrashEffect(transform().TransformPoint(engine::Vec3(0, 0.7f, 1.9f)));
    }
    // With its colliders off and its body removed, the crashed vehicle makes no more contacts and
    // physics no longer moves it. The pointer is cleared because the component it named is being
    // destroyed.
    for (engine::Collider* c : colliders) c->SetEnabled(false);
    if (rgb) {
        GameObject::DestroyComponent(rgb);
        rgb = nullptr;
    }
    Invoke(&PlayerManager::CallLevelFail, 2.5f);
    if (funtextcontroller) funtextcontroller->FailText();
}

void PlayerManager::CallLevelComplete() {
    if (GameController::_instance) GameController::_instance->LevelComplete();
}

void PlayerManager::CallLevelFail() {
    if (GameController::_instance) GameController::_instance->ShowLevelFailPopUp();
}

}  // namespace game
