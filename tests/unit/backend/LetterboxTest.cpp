/*
 * Checks how Letterbox fits the 1280 x 720 canvas into windows of other shapes and maps points
 * between the two. Fit gives the area in window pixels, and ToWindow and ToCanvas convert with it
 * in opposite directions, turning y over because the canvas counts upward.
 */
#include "platform/backend/Letterbox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace backend {
namespace {

using engine::Vec2;

// The window's size, then the area expected for the canvas. At 720 x 1280 the height is 720 * 720
// / 1280 = 405, and the bar of 437.5 is cut to 437.
struct FitCase {
    int w, h;
    int x, y, width, height;
};

// GoogleTest finds this by name and uses it to print the parameter.
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.w << "x" << c.h;
}

class LetterboxFit : public testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFit, CentresTheCanvasWithItsAspectKept) {
    const FitCase c = GetParam();
    const Letterbox box = Letterbox::Fit(c.w, c.h);
    EXPECT_EQ(box.x, c.x);
    EXPECT_EQ(box.y, c.y);
    EXPECT_EQ(box.width, c.width);
    EXPECT_EQ(box.height, c.height);
    // Corners of the canvas land on the corners of its area, bottom-left at the bottom.
    const Vec2 bottomLeft = box.ToWindow({0, 0});
    const Vec2 topRight = box.ToWindow({1280, 720});
    EXPECT_NEAR(bottomLeft.x, c.x, 0.5f);
    EXPECT_NEAR(bottomLeft.y, c.y + c.height, 0.5f);
    EXPECT_NEAR(topRight.x, c.x + c.width, 0.5f);
    EXPECT_NEAR(topRight.y, c.y, 0.5f);
    // The window's centre is the canvas's centre, and mapping back returns the point.
    const Vec2 centre = box.ToCanvas({c.w / 2.0f, c.h / 2.0f});
    // A whole unit of slack is needed: the half pixel lost at 720 x 1280 moves the centre to about
    // 359.1.
    EXPECT_NEAR(centre.x, 640, 1.0f);
    EXPECT_NEAR(centre.y, 360, 1.0f);
    const Vec2 p{321.5f, 97.25f};
    const Vec2 back = box.ToCanvas(box.ToWindow(p));
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxFit,
    testing::Values(FitCase{1280, 720, 0, 0, 1280, 720}, FitCase{1920, 1080, 0, 0, 1920, 1080},
                    FitCase{800, 600, 0, 75, 800, 450},       // bars above and below
                    FitCase{2560, 1080, 320, 0, 1920, 1080},  // bars at the sides
                    FitCase{720, 1280, 0, 437, 720, 405}),
    [](const testing::TestParamInfo<FitCase>& p) {
        return std::to_string(p.param.w) + "x" + std::to_string(p.param.h);
    });

TEST(Letterbox, PointsOnTheBarsAreOutsideTheCanvas) {
    const Letterbox box = Letterbox::Fit(800, 600);
    EXPECT_FALSE(Letterbox::InCanvas(box.ToCanvas({400, 10})));   // top bar
    EXPECT_FALSE(Letterbox::InCanvas(box.ToCanvas({400, 590})));  // bottom bar
    EXPECT_TRUE(Letterbox::InCanvas(box.ToCanvas({400, 80})));
    const Vec2 topLeft = box.ToCanvas({0, 75});
    EXPECT_NEAR(topLeft.x, 0, 1e-3f);
    EXPECT_NEAR(topLeft.y, 720, 1e-3f);
}

// A window of no size gives no scale to divide by. Only finite results are asked for, not a
// particular point.
TEST(Letterbox, AMinimisedWindowKeepsTheMappingFinite) {
    const Letterbox box = Letterbox::Fit(0, 0);
    const Vec2 p = box.ToCanvas({0, 0});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace
}  // namespace backend
