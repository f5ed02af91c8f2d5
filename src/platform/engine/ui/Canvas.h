#pragma once

#include "platform/engine/Component.h"

namespace engine {

// Root of a UI tree laid out in the reference resolution; the window scales it to fit.
class Canvas : public Component {
  public:
    Canvas() : Component(Passive{}) {}
    static constexpr float kWidth = 1280;
    static constexpr float kHeight = 720;
    int sortingOrder = 0;
};

}  // namespace engine
