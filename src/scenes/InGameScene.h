#pragma once

#include "platform/engine/Scene.h"

namespace scenes {

// The level scene "InGame": the level controller, the 25 levels, the 15 vehicles, the camera
// and the HUD with its pages.
class InGameScene {
  public:
    // The level and vehicle (1-based) the scene plays when it is entered without the menu.
    static inline int directLevel = 1;
    static inline int directVehicle = 1;

    static void Build(engine::Scene& scene);
};

}  // namespace scenes
