#pragma once

#include "platform/engine/Math.h"

namespace engine {

// Scene-wide look: fog and ambient light.
class RenderSettings {
  public:
    bool fog = true;
    Color fogColor{0.05f, 0.05f, 0.1f, 1};
    float fogStart = 20;
    float fogEnd = 160;
    Color ambientLight{0.35f, 0.35f, 0.4f, 1};
};

}  // namespace engine
