#pragma once

#include <vector>

#include "platform/engine/GameObject.h"
#include "scenes/content/Content.h"

namespace scenes {

// The garage backdrop and the vehicles on its turntable, in garage order; only the first is
// shown.
struct GarageBackdrop {
    engine::GameObject* root = nullptr;
    std::vector<engine::GameObject*> vehicles;
};

// The menu backdrop "menuEnvironment": a vehicle driving without end through two leapfrogging
// tunnel pieces and scenery sets, with the camera riding along. Built hidden.
engine::GameObject* BuildMenuEnvironment(const Fields& backdrop);
// The garage backdrop "upgradeEnvironment". Built hidden.
GarageBackdrop BuildUpgradeEnvironment(const Fields& backdrop);

}  // namespace scenes
