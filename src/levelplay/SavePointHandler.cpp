/*
 * Records a save point as the level's last one when the player touches it, and plays a tick.
 */
#include "levelplay/SavePointHandler.h"

#include "frontend/AudioClipManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Collider.h"

namespace game {

void SavePoint::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->tag != "Player") return;
    // Switching the trigger box off keeps the same point from counting twice.
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    if (SavePointHandler::_instance) SavePointHandler::_instance->lastSavePoint = gameObject();
    AudioClipManager::Play(SoundSlot::kTick);
}

}  // namespace game
