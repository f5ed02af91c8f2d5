#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

// A rectangle in canvas units (origin bottom-left, y up).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(const Vec2& p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

// Places a UI element inside its parent's rectangle. The object's local position is the
// offset of the pivot from the anchor point, so position tweens move UI as they move 3D objects.
class RectTransform : public Component {
  public:
    RectTransform() : Component(Passive{}) {}
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};

    // The element's rectangle on the canvas, scales of its ancestors included.
    Rect CanvasRect() const;
};

}  // namespace engine
