/*
 * Pure geometry for placing UI elements: it turns a canvas rect plus an image's or text's settings
 * into the rect to draw and the texture range to show. Canvas y grows upward while picture rows
 * count downward, so the vertical calculations here flip one into the other. Nothing is stored
 * between calls.
 */
#include "platform/backend/render/UiLayout.h"

#include "platform/engine/ui/Canvas.h"

namespace backend {

using engine::Rect;
using engine::TextAnchor;
using engine::Vec2;

Rect FitAspect(const Rect& rect, float aspect) {
    // Written as a negated test so that a NaN aspect also returns the rect unchanged.
    if (!(aspect > 0) || rect.height <= 0) return rect;
    Rect r = rect;
    // Too wide for the aspect, so the width shrinks: 200 by 100 at aspect 1 becomes 100 by 100,
    // moved right by 50. Otherwise the height shrinks in the same way.
    if (rect.width / rect.height > aspect) {
        r.width = rect.height * aspect;
        r.x += (rect.width - r.width) * 0.5f;
    } else {
        r.height = rect.width / aspect;
        r.y += (rect.height - r.height) * 0.5f;
    }
    return r;
}

UiQuad FilledQuad(const engine::Image& image, const Rect& rect) {
    UiQuad q{rect};
    if (image.type != engine::Image::Type::Filled) return q;
    const float f = image.fillAmount < 0 ? 0 : (image.fillAmount > 1 ? 1 : image.fillAmount);
    switch (image.fillMethod) {
        case engine::Image::FillMethod::Horizontal:
            q.rect.width = rect.width * f;
            q.u1 = f;
            break;
        case engine::Image::FillMethod::Vertical:
            q.rect.height = rect.height * f;
            // Rect and texture range shrink together, so the picture is cut and not squeezed. At
            // 0.25 the bottom quarter of the rect shows v from 0.75 to 1, the picture's lowest
            // rows.
            q.v0 = 1 - f;
            break;
        case engine::Image::FillMethod::Radial360:
            break;
    }
    return q;
}

// `width` and `height` must not be zero, as both divide. With 50 rows over a height of 100, ink
// from row 10 for 20 rows ends at row 30: the quad starts (50 - 30) * 2 = 40 above the rect's
// bottom, is 40 high and shows v from 0.2 to 0.6.
UiQuad InkQuad(const Rect& rect, int width, int height, int inkX, int inkY, int inkWidth,
               int inkHeight) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float sx = rect.width / w, sy = rect.height / h;
    // Rows count from the top, the canvas's y from the bottom.
    const float bottomRow = static_cast<float>(inkY + inkHeight);
    UiQuad q{Rect{rect.x + static_cast<float>(inkX) * sx, rect.y + (h - bottomRow) * sy,
                  static_cast<float>(inkWidth) * sx, static_cast<float>(inkHeight) * sy}};
    q.u0 = static_cast<float>(inkX) / w;
    q.u1 = static_cast<float>(inkX + inkWidth) / w;
    q.v0 = static_cast<float>(inkY) / h;
    q.v1 = bottomRow / h;
    return q;
}

namespace {

int Column(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return 0;
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return 1;
        default:
            return 2;
    }
}

int Row(TextAnchor a) {  // 0 top, 1 middle, 2 bottom
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight:
            return 0;
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return 1;
        default:
            return 2;
    }
}

}  // namespace

// Column and row act as multiples of half the free space: a block 40 wide in a rect of 100 moves
// by 0, 30 or 60. The row is flipped because the top needs the largest y. A block larger than the
// rect gets a negative offset and sticks out.
Vec2 AnchorText(const Rect& rect, Vec2 block, TextAnchor anchor) {
    const float x = rect.x + (rect.width - block.x) * 0.5f * static_cast<float>(Column(anchor));
    const float y = rect.y + (rect.height - block.y) * 0.5f * static_cast<float>(2 - Row(anchor));
    return {x, y};
}

int LineAlignOf(TextAnchor anchor) {
    return Column(anchor);
}

Vec2 UiScaleOf(const engine::GameObject& element) {
    Vec2 scale(1.0f);
    for (const engine::GameObject* g = &element; g; g = g->parent()) {
        // The walk ends before multiplying, so the scale of the canvas object itself is left out.
        if (!g->GetComponent<engine::RectTransform>() || g->GetComponent<engine::Canvas>()) break;
        scale *= Vec2(g->transform.localScale);
    }
    return scale;
}

}  // namespace backend
