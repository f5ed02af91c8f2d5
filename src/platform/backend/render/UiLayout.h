#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"

namespace backend {

// A quad of an image: where it goes on the canvas and which part of the picture it shows
// (v = 0 is the picture's top row).
struct UiQuad {
    engine::Rect rect;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// The largest rect of the given aspect (width / height) centred in `rect`.
engine::Rect FitAspect(const engine::Rect& rect, float aspect);

// What of an image's rect is drawn for its fill: horizontal fills from the left, vertical
// from the bottom; radial fills keep the whole quad and are cut per pixel.
UiQuad FilledQuad(const engine::Image& image, const engine::Rect& rect);

// The quad showing a whole picture of `width` x `height` pixels over `rect`, cut to the
// columns and rows from the top that it says hold its ink: the same pixels, fewer drawn.
UiQuad InkQuad(const engine::Rect& rect, int width, int height, int inkX, int inkY, int inkWidth,
               int inkHeight);

// Bottom-left corner of a text block of the given size placed in `rect` by its anchor.
engine::Vec2 AnchorText(const engine::Rect& rect, engine::Vec2 block, engine::TextAnchor anchor);

// How lines of a block line up among themselves for an anchor: 0 left, 1 centre, 2 right.
int LineAlignOf(engine::TextAnchor anchor);

// The scale of an element's ancestors and its own, as the canvas layout applies it.
engine::Vec2 UiScaleOf(const engine::GameObject& g);

}  // namespace backend
