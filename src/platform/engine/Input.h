#pragma once

#include "platform/engine/Math.h"

namespace engine {

// What the window (or the headless runner) reports to the world at the start of a frame.
// Pointer positions are in canvas units (1280x720, origin bottom-left). BackKey is the device's
// back key going down (Escape on the desktop); it carries no pointer.
struct InputEvent {
    enum class Kind { PointerDown, PointerUp, PointerMove, BackKey };
    Kind kind;
    int pointerId = 0;
    Vec2 position{0.0f};
};

// The keys the game reads in its frame callbacks.
class Input {
  public:
    // True during the frame in which the back key went down.
    static bool GetBackKeyDown();
};

}  // namespace engine
