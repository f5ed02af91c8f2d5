/*
 * Hangs the model that look describes on this object and gives its driver, if it has one, an
 * Animator.
 */
#include "scenes/VehicleModel.h"

#include "art/Art.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/anim/Animator.h"

namespace scenes {

void VehicleModel::Awake() {
    if (!look) return;
    engine::GameObject* model = art::BuildVehicle(*look, gameObject());
    if (engine::GameObject* driver = model->FindChild("Driver"))
        driver->AddComponent<engine::Animator>();
}

}  // namespace scenes
