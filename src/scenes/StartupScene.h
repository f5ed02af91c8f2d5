#pragma once

#include "platform/engine/Scene.h"

namespace scenes {

// The start-up scene (build index 0): the ad manager and its canvas, kept alive for the whole
// run, with the loading page shown until the menu opens.
class StartupScene {
  public:
    static void Build(engine::Scene& scene);
    // With --ad-test the kept-alive canvas also carries the ad test panels.
    static inline bool adTest = false;
};

}  // namespace scenes
