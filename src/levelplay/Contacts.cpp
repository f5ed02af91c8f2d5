#include "levelplay/Contacts.h"

#include "levelplay/GameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/tween/Tweens.h"

namespace game {

using engine::Time;

void Coin::Start() {
    coinsList.clear();
    for (const auto& child : gameObject()->children()) coinsList.push_back(child.get());
    // Nothing else moves a coin, and only its transform's readers (the physics, the renderer,
    // the autopilot) look at where it is: a coin far from all of them is left where it is
    // until one does.
    for (std::size_t k = 0; k < coinsList.size(); ++k) {
        engine::GameObject* c = coinsList[k];
        engine::Tweens::MoveLocalY(c, c->transform.localPosition.y + 0.5f, 0.5f)
            .setLoopPingPong()
            .setDelay((static_cast<float>(k) + 1) * 0.01f)
            .setWrittenWhenRead();
    }
}

void BeamNG::Start() {
    if (GameController::_instance) cam = GameController::_instance->mainCamera;
}

void BeamNG::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->tag != "Player") return;
    if (cam) cam->SetActive(false);
    if (effectCam) effectCam->SetActive(true);
    Time::SetTimeScale(0.3f);
    Invoke(&BeamNG::Restore, 1);
}

void BeamNG::Restore() {
    if (cam) cam->SetActive(true);
    if (effectCam) effectCam->SetActive(false);
    Time::SetTimeScale(1);
}

void MoveTrain::Update() {
    if (moveTrain) transform().Translate(moveUnitsperSeccond * Time::deltaTime(), space);
}

void MoveTrain::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->tag != "TrainCube") return;
    if (trainStoperAnim) {
        if (auto* anim = trainStoperAnim->GetComponent<engine::Animator>()) anim->SetTrigger("Hit");
    }
    Invoke(&MoveTrain::StopTrain, 5);
}

}  // namespace game
