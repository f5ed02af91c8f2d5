#pragma once

#include "platform/engine/Math.h"

namespace backend {

// Where the 1280x720 canvas sits in a window: scaled to fit with its aspect kept, centred,
// with bars on the sides or at the top and bottom. Window pixels have their origin top-left.
struct Letterbox {
    int windowWidth = 1280, windowHeight = 720;
    int x = 0, y = 0;  // top-left corner of the canvas, in window pixels
    int width = 1280, height = 720;
    float scale = 1;  // window pixels per canvas unit

    static Letterbox Fit(int windowWidth, int windowHeight);

    engine::Vec2 ToCanvas(engine::Vec2 windowPixel) const;
    engine::Vec2 ToWindow(engine::Vec2 canvas) const;
    static bool InCanvas(engine::Vec2 canvas);
    // Bottom edge of the canvas counted from the window's bottom, as GL viewports want it.
    int glY() const { return windowHeight - y - height; }
};

}  // namespace backend
