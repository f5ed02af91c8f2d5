#pragma once

#include "platform/engine/Math.h"

namespace engine {

// What the window (or the headless runner) reports to the world at the start of a frame.
// Pointer positions are in canvas units (1280x720, origin bottom-left).
struct InputEvent {
    enum class Kind { PointerDown, PointerUp, PointerMove };
    Kind kind;
    int pointerId = 0;
    Vec2 position{0.0f};
};

}  // namespace engine
