#pragma once

#include <nlohmann/json.hpp>

#include "platform/engine/Component.h"

namespace scenes {

// Sits first on a level's vehicle and builds its model (body, wheels, driver) the first time
// the vehicle is switched on, before the vehicle's own components wake: of the fifteen, one
// drives.
class VehicleModel : public engine::Component {
  public:
    const nlohmann::json* look = nullptr;

    void Awake() override;
};

}  // namespace scenes
