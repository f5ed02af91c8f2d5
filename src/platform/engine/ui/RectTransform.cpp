/*
 * Resolves a UI element's rectangle on the canvas by recursion. CanvasRect asks FrameOf, which
 * asks ParentFrame, which calls FrameOf again one level up until it meets a Canvas or a parent
 * without a RectTransform. Nothing is cached, so each call walks the ancestors afresh and sees
 * their current values.
 */
#include "platform/engine/ui/RectTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"

namespace engine {

namespace {

struct Frame {
    Rect rect;
    Vec2 scale{1.0f};
};

Frame FrameOf(const GameObject* g);

Frame ParentFrame(const GameObject* g) {
    const GameObject* p = g->parent();
    // A parent without a RectTransform ends the walk: the child is then laid out against the full
    // canvas at scale 1, whatever lies further up.
    if (p && p->GetComponent<RectTransform>()) return FrameOf(p);
    return Frame{Rect{0, 0, Canvas::kWidth, Canvas::kHeight}, Vec2(1.0f)};
}

Frame FrameOf(const GameObject* g) {
    const auto* rt = g->GetComponent<RectTransform>();
    const Frame parent = ParentFrame(g);
    if (!rt) return parent;
    if (g->GetComponent<Canvas>()) {
        return Frame{Rect{0, 0, Canvas::kWidth, Canvas::kHeight}, Vec2(1.0f)};
    }
    const Rect& pr = parent.rect;
    // Anchors and offsets are laid out in the parent's unscaled space, then scaled about the
    // parent's pivot-free origin, which is how nested scaled panels look on a canvas.
    const float pw = pr.width / parent.scale.x;
    const float ph = pr.height / parent.scale.y;
    const float ax0 = rt->anchorMin.x * pw, ax1 = rt->anchorMax.x * pw;
    const float ay0 = rt->anchorMin.y * ph, ay1 = rt->anchorMax.y * ph;
    const float w = (ax1 - ax0) + rt->sizeDelta.x;
    const float h = (ay1 - ay0) + rt->sizeDelta.y;
    const Vec3 lp = g->transform.localPosition;
    const float px = ax0 + (ax1 - ax0) * rt->pivot.x + lp.x;
    const float py = ay0 + (ay1 - ay0) * rt->pivot.y + lp.y;
    const Vec2 scale = parent.scale * Vec2(g->transform.localScale);
    const float sw = w * scale.x, sh = h * scale.y;
    // With a parent at x 100, width 400 and scale 2, pw is 200; a centred child 100 wide has px
    // 100, so originX is 300, sw is 200 and the left edge lands at 200.
    const float originX = pr.x + px * parent.scale.x;
    const float originY = pr.y + py * parent.scale.y;
    return Frame{Rect{originX - sw * rt->pivot.x, originY - sh * rt->pivot.y, sw, sh}, scale};
}

}  // namespace

Rect RectTransform::CanvasRect() const {
    return FrameOf(gameObject()).rect;
}

}  // namespace engine
