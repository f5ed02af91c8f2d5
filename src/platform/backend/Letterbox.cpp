/*
 * Computes where the canvas lies in a window and converts points between the two, flipping y
 * because the canvas counts upward from its bottom.
 */
#include "platform/backend/Letterbox.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ui/Canvas.h"

namespace backend {

using engine::Canvas;

Letterbox Letterbox::Fit(int windowWidth, int windowHeight) {
    // A minimised window reports zero; keep the mapping finite.
    Letterbox box;
    box.windowWidth = std::max(windowWidth, 1);
    box.windowHeight = std::max(windowHeight, 1);
    // The smaller ratio fits both ways: 1920x1200 gives 1.5, so a 1920x1080 canvas with x 0 and y
    // 60.
    box.scale = std::min(box.windowWidth / Canvas::kWidth, box.windowHeight / Canvas::kHeight);
    box.width =
        std::clamp(static_cast<int>(std::lround(Canvas::kWidth * box.scale)), 1, box.windowWidth);
    box.height =
        std::clamp(static_cast<int>(std::lround(Canvas::kHeight * box.scale)), 1, box.windowHeight);
    box.x = (box.windowWidth - box.width) / 2;
    box.y = (box.windowHeight - box.height) / 2;
    return box;
}

// In that window the pixel (960, 60) becomes (640, 720), the middle of the canvas's top edge.
engine::Vec2 Letterbox::ToCanvas(engine::Vec2 p) const {
    return {(p.x - x) / scale, Canvas::kHeight - (p.y - y) / scale};
}

engine::Vec2 Letterbox::ToWindow(engine::Vec2 c) const {
    return {x + c.x * scale, y + (Canvas::kHeight - c.y) * scale};
}

bool Letterbox::InCanvas(engine::Vec2 c) {
    return c.x >= 0 && c.x <= Canvas::kWidth && c.y >= 0 && c.y <= Canvas::kHeight;
}

}  // namespace backend
