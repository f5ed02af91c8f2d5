#pragma once

#include <algorithm>
#include <cmath>

#include "platform/engine/Math.h"
#include "platform/engine/ui/Canvas.h"

namespace backend {

// Where the 1280x720 canvas sits in a window: scaled to fit with its aspect kept, centred,
// with bars on the sides or at the top and bottom. Window pixels have their origin top-left.
// All inline: the sim maps its taps with it without the window's side of the game.
struct Letterbox {
    int windowWidth = 1280, windowHeight = 720;
    int x = 0, y = 0;  // top-left corner of the canvas, in window pixels
    int width = 1280, height = 720;
    float scale = 1;  // window pixels per canvas unit

    static Letterbox Fit(int windowWidth, int windowHeight) {
        using engine::Canvas;
        // A minimised window reports zero; keep the mapping finite.
        Letterbox box;
        box.windowWidth = std::max(windowWidth, 1);
        box.windowHeight = std::max(windowHeight, 1);
        box.scale = std::min(box.windowWidth / Canvas::kWidth, box.windowHeight / Canvas::kHeight);
        box.width = std::clamp(static_cast<int>(std::lround(Canvas::kWidth * box.scale)), 1,
                               box.windowWidth);
        box.height = std::clamp(static_cast<int>(std::lround(Canvas::kHeight * box.scale)), 1,
                                box.windowHeight);
        box.x = (box.windowWidth - box.width) / 2;
        box.y = (box.windowHeight - box.height) / 2;
        return box;
    }

    engine::Vec2 ToCanvas(engine::Vec2 p) const {
        return {(p.x - x) / scale, engine::Canvas::kHeight - (p.y - y) / scale};
    }
    engine::Vec2 ToWindow(engine::Vec2 c) const {
        return {x + c.x * scale, y + (engine::Canvas::kHeight - c.y) * scale};
    }
    static bool InCanvas(engine::Vec2 c) {
        using engine::Canvas;
        return c.x >= 0 && c.x <= Canvas::kWidth && c.y >= 0 && c.y <= Canvas::kHeight;
    }
    // Bottom edge of the canvas counted from the window's bottom, as GL viewports want it.
    int glY() const { return windowHeight - y - height; }
};

}  // namespace backend
