#pragma once

#include "platform/engine/Scene.h"

namespace scenes {

// The menu scene "MainMenu" (build index 1): the page switcher, the main menu, garage, level
// selection and settings pages, and the two backdrops behind them.
class MenuScene {
  public:
    static void Build(engine::Scene& scene);
};

}  // namespace scenes
