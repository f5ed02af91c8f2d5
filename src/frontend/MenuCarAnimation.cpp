/*
 * Drives the backdrop vehicle forward at each fixed step and swaps two tunnel pieces ahead of it
 * by the tag of the trigger it enters.
 */
#include "frontend/MenuCarAnimation.h"

#include "levelplay/Cameras.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Collider.h"

namespace game {

namespace {
void MoveTo(engine::GameObject* piece, const engine::GameObject* marker) {
    if (piece && marker) piece->transform.SetPosition(marker->transform.position());
}
}  // namespace

void MenuCarAnimation::Start() {
    // One call is enough for a whole session: 100000000 s is more than three years.
    S_CameraShake::Shake(kShakeSeconds, kShakeAmount);
}

void MenuCarAnimation::FixedUpdate() {
    // carSpeed is in units per second: 20 with a 0.02 s step moves 0.4 units.
    if (car)
        car->transform.Translate(engine::kForward *
                                 (static_cast<float>(carSpeed) * engine::Time::deltaTime()));
}

void MenuCarAnimation::OnTriggerEnter(engine::Collider& other) {
    const std::string& tag = other.gameObject()->tag;
    if (tag == "TunnelTrigger_1") {
        MoveTo(tunnel_2, spawner_1);
    } else if (tag == "TunnelTrigger_2") {
        MoveTo(tunnel_1, spawner_2);
    }
}

}  // namespace game
