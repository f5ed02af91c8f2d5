/*
 * Checks the arithmetic that places UI pictures and text: partly filled images, quads trimmed to
 * their ink, shapes fitted into a rect, anchored text and accumulated scale. Rects have y going up
 * from their bottom edge, while picture rows and v run down from the top, so many expected values
 * depend on turning one into the other.
 */
#include "platform/backend/render/UiLayout.h"

#include <gtest/gtest.h>

#include "platform/backend/render/UiAtlas.h"

#include "platform/engine/World.h"
#include "platform/engine/ui/Canvas.h"

namespace backend {
namespace {

using engine::Image;
using engine::Rect;
using engine::TextAnchor;
using engine::Vec2;

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

TEST(FilledQuad, HorizontalFillsFromTheLeftVerticalFromTheBottom) {
    Image image;
    image.type = Image::Type::Filled;
    image.fillAmount = 0.25f;
    const Rect rect{100, 50, 200, 40};

    image.fillMethod = Image::FillMethod::Horizontal;
    UiQuad q = FilledQuad(image, rect);
    // A quarter of the width 200 is 50, and u stops at the same quarter, so the picture is cut off
    // and not squeezed.
    ExpectRect(q.rect, 100, 50, 50, 40);
    EXPECT_FLOAT_EQ(q.u1, 0.25f);

    image.fillMethod = Image::FillMethod::Vertical;
    q = FilledQuad(image, rect);
    ExpectRect(q.rect, 100, 50, 200, 10);
    // The bottom quarter of the picture: its last rows.
    EXPECT_FLOAT_EQ(q.v0, 0.75f);
    EXPECT_FLOAT_EQ(q.v1, 1.0f);

    image.fillMethod = Image::FillMethod::Radial360;
    // Radial fill leaves the quad whole, even with fillAmount still at 0.25.
    ExpectRect(FilledQuad(image, rect).rect, 100, 50, 200, 40);

    image.type = Image::Type::Simple;
    image.fillMethod = Image::FillMethod::Horizontal;
    // Outside the Filled type, the fill amount and method have no effect.
    ExpectRect(FilledQuad(image, rect).rect, 100, 50, 200, 40);
}

TEST(InkQuad, ShowsTheSamePixelsWhereTheInkIs) {
    // A 100x50 picture over a rect twice its size; ink in columns 10-39, rows 5-24 from the
    // top, so the quad's bottom edge is row 25's, 25 rows above the picture's bottom.
    const UiQuad q = InkQuad(Rect{10, 20, 200, 100}, 100, 50, 10, 5, 30, 20);
    // The rect doubles the picture, so x = 10 + 10 * 2 = 30 and y = 20 + 25 * 2 = 70. The texture
    // range is the ink's share of the picture: columns 10 to 40 of 100, rows 5 to 25 of 50.
    ExpectRect(q.rect, 30, 70, 60, 40);
    EXPECT_FLOAT_EQ(q.u0, 0.1f);
    EXPECT_FLOAT_EQ(q.u1, 0.4f);
    EXPECT_FLOAT_EQ(q.v0, 0.1f);
    EXPECT_FLOAT_EQ(q.v1, 0.5f);
}

TEST(FindInk, KeepsAClearPixelAroundTheInkWhereThereIsOne) {
    struct Case {
        int x, y;  // the one pixel with ink in an 8x6 image
        // Ink at (3, 2) gives a 3x3 box from (2, 1). In a corner the margin is clipped to the
        // image, leaving 2x2.
        int inkX, inkY, inkWidth, inkHeight;
    } cases[] = {{3, 2, 2, 1, 3, 3}, {0, 0, 0, 0, 2, 2}, {7, 5, 6, 4, 2, 2}};
    for (const Case& c : cases) {
        PixelImage image;
        image.width = 8, image.height = 6;
        image.rgba.assign(48, 0);
        // Only the top byte is set, to its lowest non-zero value, so even the faintest such pixel
        // must count as ink.
        image.rgba[static_cast<std::size_t>(c.y * 8 + c.x)] = 0x01000000u;
        FindInk(image);
        EXPECT_TRUE(image.inked);
        EXPECT_EQ(image.inkX, c.inkX) << c.x << "," << c.y;
        EXPECT_EQ(image.inkY, c.inkY) << c.x << "," << c.y;
        EXPECT_EQ(image.inkWidth, c.inkWidth) << c.x << "," << c.y;
        EXPECT_EQ(image.inkHeight, c.inkHeight) << c.x << "," << c.y;
    }
    PixelImage clear;
    clear.width = clear.height = 4;
    clear.rgba.assign(16, 0);
    FindInk(clear);
    EXPECT_FALSE(clear.inked) << "a clear picture is drawn whole";
}

TEST(FitAspect, CentresTheLargestRectOfThatShape) {
    // The height limits here: a 100 wide square leaves 100 spare, split into 50 on each side.
    ExpectRect(FitAspect({0, 0, 200, 100}, 1.0f), 50, 0, 100, 100);
    ExpectRect(FitAspect({0, 0, 100, 200}, 2.0f), 0, 75, 100, 50);
    // A zero aspect gives no shape to fit, so the rect comes back unchanged.
    ExpectRect(FitAspect({0, 0, 100, 200}, 0.0f), 0, 0, 100, 200);
}

TEST(AnchorText, PlacesTheBlockByItsAnchor) {
    const Rect rect{100, 100, 200, 100};
    const Vec2 block{50, 20};
    struct Case {
        TextAnchor anchor;
        Vec2 corner;
        int lineAlign;
    };
    // The corner is the block's lower left. UpperLeft puts y at 200 - 20 = 180, and MiddleCenter
    // puts x at 100 + (200 - 50) / 2 = 175. The line alignment follows the horizontal part alone:
    // 0 left, 1 centre, 2 right.
    for (const Case& c :
         {Case{TextAnchor::UpperLeft, {100, 180}, 0}, Case{TextAnchor::MiddleCenter, {175, 140}, 1},
          Case{TextAnchor::LowerRight, {250, 100}, 2}, Case{TextAnchor::UpperRight, {250, 180}, 2},
          Case{TextAnchor::LowerCenter, {175, 100}, 1},
          Case{TextAnchor::MiddleLeft, {100, 140}, 0}}) {
        const Vec2 at = AnchorText(rect, block, c.anchor);
        EXPECT_FLOAT_EQ(at.x, c.corner.x) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(at.y, c.corner.y) << static_cast<int>(c.anchor);
        EXPECT_EQ(LineAlignOf(c.anchor), c.lineAlign);
    }
}

TEST(UiScaleOf, MultipliesScalesUpToTheCanvas) {
    engine::World world;
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    canvas->transform.localScale = {3, 3, 1};  // a canvas is never scaled by its own transform
    engine::GameObject* panel = engine::GameObject::Create("panel", canvas);
    panel->AddComponent<engine::RectTransform>();
    panel->transform.localScale = {0.5f, 2, 1};
    engine::GameObject* label = engine::GameObject::Create("label", panel);
    label->AddComponent<engine::RectTransform>();
    label->transform.localScale = {2, 2, 1};
    const Vec2 s = UiScaleOf(*label);
    // Label times panel gives 2 * 0.5 = 1 and 2 * 2 = 4. Counting the canvas too would give 3 and
    // 12.
    EXPECT_FLOAT_EQ(s.x, 1.0f);
    EXPECT_FLOAT_EQ(s.y, 4.0f);
}

}  // namespace
}  // namespace backend
