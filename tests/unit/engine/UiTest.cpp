/*
 * Checks where UI elements land on the canvas and which button a pointer reaches. The layout cases
 * build an element under a canvas and compare its computed rectangle with numbers worked out for
 * 1280 by 720. The pointer tests lay out buttons, send presses and releases through world frames,
 * and read the shared log that the button callbacks append to. Creation order matters throughout:
 * of two overlapping siblings, the one made later lies on top and takes the press.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "unit/engine/EngineFixture.h"

namespace engine {
namespace {

using fixtures::CallLog;
using fixtures::EngineTest;

// Helpers are public so that the tables of cases below can build with them.
class UiTest : public EngineTest {
  public:
    GameObject* canvas = MakeCanvas("Canvas", 0);

    // Canvases with a higher `sortingOrder` lie above the others. The fixture's own canvas has 0,
    // so the cover cases use 5 to go over its buttons and -5 to go under them.
    static GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
        GameObject* g = GameObject::Create(name);
        g->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        g->AddComponent<RectTransform>();
        return g;
    }

    // An element centred at `center` on a full-canvas parent.
    static RectTransform* Element(const std::string& name, GameObject* parent, Vec2 center,
                                  Vec2 size) {
        GameObject* g = GameObject::Create(name, parent);
        auto* rt = g->AddComponent<RectTransform>();
        // With both anchors in the parent's lower left corner, the local position is a plain
        // canvas coordinate when the parent fills the canvas: {640, 360} is the middle of the
        // screen.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->sizeDelta = size;
        g->transform.localPosition = Vec3(center, 0);
        return rt;
    }

    // A button with an image that logs "name.down", "name.up" and "name.click".
    Button* MakeButton(const std::string& name, GameObject* parent, Vec2 center,
                       Vec2 size = {200, 100}) {
        GameObject* g = Element(name, parent, center, size)->gameObject();
        // The image gives the pointer something to hit. The callbacks below write to the fixture's
        // log through `this`, and copy `name` because they outlive this call.
        g->AddComponent<Image>();
        auto* b = g->AddComponent<Button>();
        b->AddOnPointerDown([this, name] { log.push_back(name + ".down"); });
        b->AddOnPointerUp([this, name] { log.push_back(name + ".up"); });
        b->AddOnClick([this, name] { log.push_back(name + ".click"); });
        return b;
    }

    // Anchors spread over the whole parent with a zero size delta make the panel exactly as large
    // as its parent. It carries no graphic, so each case adds the one whose effect on the pointer
    // it tests.
    GameObject* FullScreenPanel(GameObject* parent) {
        GameObject* g = GameObject::Create("panel", parent);
        auto* rt = g->AddComponent<RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        return g;
    }

    // Each event gets a frame of its own, so a tap takes two frames: the press is fully handled
    // before the release arrives.
    void Input(InputEvent::Kind kind, Vec2 at) { world.Frame({InputEvent{kind, 0, at}}); }
    void Down(Vec2 at) { Input(InputEvent::Kind::PointerDown, at); }
    void Up(Vec2 at) { Input(InputEvent::Kind::PointerUp, at); }
    void Tap(Vec2 at) {
        Down(at);
        Up(at);
    }
};

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

// One layout and the rectangle it should give, as left, bottom, width and height with y pointing
// up. The element is made by a function because the table is initialised before a fixture, and so
// a canvas, exists.
struct RectCase {
    const char* name;
    // Builds the element under the canvas and answers it.
    std::function<RectTransform*(GameObject* canvas)> build;
    Rect expected;
};

// `position` is the offset of the element's pivot from its anchor point, and `sizeDelta` is added
// to the span between the anchors. With equal anchors that span is zero, so `sizeDelta` is then
// the size itself.
RectTransform* Child(GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta,
                     Vec2 position, float scale = 1) {
    GameObject* g = GameObject::Create("element", parent);
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->sizeDelta = sizeDelta;
    g->transform.localPosition = Vec3(position, 0);
    g->transform.localScale = Vec3(scale, scale, 1);
    return rt;
}

const RectCase kRectCases[] = {
    {"CentredWithAnOffset",
     [](GameObject* c) {
         // The pivot lands at 640 + 20 and 360 - 10. Taking off half of the 100 by 100 size gives
         // the corner 610, 300.
         return Child(c, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {20, -10});
     },
     {610, 300, 100, 100}},
    {"PinnedToTheTopRightCorner",
     [](GameObject* c) {
         // The pivot is the element's own top right corner, which lands at 1270, 710. Its lower
         // left is 200 and 80 less: 1070, 630.
         return Child(c, {1, 1}, {1, 1}, {1, 1}, {200, 80}, {-10, -10});
     },
     {1070, 630, 200, 80}},
    {"StretchedWithInsets",
     [](GameObject* c) {
         // A negative delta shrinks the stretched size: 1280 - 40 is 1240 and 720 - 20 is 700,
         // leaving 20 free at each side and 10 above and below.
         return Child(c, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0});
     },
     {20, 10, 1240, 700}},
    {"StretchedAcrossTheBottom",
     [](GameObject* c) {
         // The anchors stretch only horizontally, so the width is the parent's 1280 + 0, while the
         // height is the delta's 90 alone.
         return Child(c, {0, 0}, {1, 0}, {0.5f, 0}, {0, 90}, {0, 5});
     },
     {0, 5, 1280, 90}},
    {"NestedInAnInsetPanel",
     [](GameObject* c) {
         RectTransform* panel = Child(c, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0});
         // The child counts from the panel's corner at 20, 10 and not from the canvas corner,
         // hence 25, 15.
         return Child(panel->gameObject(), {0, 0}, {0, 0}, {0, 0}, {100, 50}, {5, 5});
     },
     {25, 15, 100, 50}},
    {"NestedInAHalfScalePanel",
     [](GameObject* c) {
         RectTransform* panel =
             Child(c, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 0}, 0.5f);
         // At half scale the panel covers 200 by 100 around the centre, so its top right corner is
         // at 740, 410. The child inherits the scale and becomes 50 by 25, which puts its lower
         // left at 690, 385.
         return Child(panel->gameObject(), {1, 1}, {1, 1}, {1, 1}, {100, 50}, {0, 0});
     },
     {690, 385, 50, 25}},
    {"ScaledAboutItsPivot",
     [](GameObject* c) {
         // Doubling grows the element evenly around the pivot at 640, 360, so it reaches 100 to
         // each side. Scaling from a corner would leave 590, 310 in place.
         return Child(c, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}, 2);
     },
     {540, 260, 200, 200}},
};

class CanvasRectTest : public UiTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(CanvasRectTest, PlacesTheElementOnTheCanvas) {
    const RectCase& c = GetParam();
    const Rect& e = c.expected;
    ExpectRect(c.build(canvas)->CanvasRect(), e.x, e.y, e.width, e.height);
}

// GoogleTest appends the case name to the test name, so names must be unique within a table and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Engine, CanvasRectTest, ::testing::ValuesIn(kRectCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The buttons span x 540 to 740 and 600 to 800. A tap at 680 is inside both and must reach only
// the later one, while 560 is inside the first alone.
TEST_F(UiTest, APointerPressesTheTopmostOfOverlappingButtons) {
    MakeButton("under", canvas, {640, 360});
    MakeButton("over", canvas, {700, 360});
    Tap({680, 360});
    EXPECT_EQ(log, (CallLog{"over.down", "over.up", "over.click"}));
    log.clear();
    Tap({560, 360});
    EXPECT_EQ(log, (CallLog{"under.down", "under.up", "under.click"}));
}

// Something laid over a button, and whether it keeps the pointer from the button.
struct CoverCase {
    const char* name;
    std::function<void(UiTest&)> cover;
    bool blocks;
};

class UiCoverTest : public UiTest, public ::testing::WithParamInterface<CoverCase> {};

const CoverCase kCoverCases[] = {
    {"AnImagePanel", [](UiTest& t) { t.FullScreenPanel(t.canvas)->AddComponent<Image>(); }, true},
    // A clear panel still catches the pointer: pages fading in take presses at once, and
    // invisible blockers block.
    {"AClearImagePanel",
     [](UiTest& t) { t.FullScreenPanel(t.canvas)->AddComponent<Image>()->color.a = 0; }, true},
    {"APanelOnAHigherCanvas",
     [](UiTest& t) { t.FullScreenPanel(t.MakeCanvas("Popups", 5))->AddComponent<Image>(); }, true},
    {"APanelOnALowerCanvas",
     [](UiTest& t) { t.FullScreenPanel(t.MakeCanvas("Backdrop", -5))->AddComponent<Image>(); },
     false},
    {"ANonInteractableButton",
     [](UiTest& t) {
         // The locked button sits exactly over the one below. It must swallow the press without
         // reporting it.
         t.MakeButton("locked", t.canvas, {640, 360})->interactable = false;
     },
     true},
    {"AText", [](UiTest& t) { t.FullScreenPanel(t.canvas)->AddComponent<Text>(); }, false},
    {"AnImageThatIsNoRaycastTarget",
     [](UiTest& t) { t.FullScreenPanel(t.canvas)->AddComponent<Image>()->raycastTarget = false; },
     false},
    {"AnInactivePanel",
     [](UiTest& t) {
         GameObject* panel = t.FullScreenPanel(t.canvas);
         panel->AddComponent<Image>();
         panel->SetActive(false);
     },
     false},
};

// The button is made before the cover, so a cover on the same canvas lies above it. If it still
// gets its click, that is because of what the cover is and not because of the order.
TEST_P(UiCoverTest, DecidesWhetherTheButtonBelowIsPressed) {
    const CoverCase& c = GetParam();
    MakeButton("play", canvas, {640, 360});
    c.cover(*this);
    Tap({640, 360});
    EXPECT_EQ(Count("play.click"), c.blocks ? 0 : 1);
    // Only one case makes a locked button; in the others both counts are zero anyway.
    EXPECT_EQ(Count("locked.down") + Count("locked.click"), 0);
}

INSTANTIATE_TEST_SUITE_P(Engine, UiCoverTest, ::testing::ValuesIn(kCoverCases),
                         [](const auto& p) { return std::string(p.param.name); });

struct ReleaseCase {
    const char* name;
    Vec2 releaseAt;
    CallLog expected;
};

class UiReleaseTest : public UiTest, public ::testing::WithParamInterface<ReleaseCase> {};

// The release goes to the button that was pressed, wherever the pointer is by then, but a click
// needs both over the same button. Left spans x 200 to 400 and right 800 to 1000, so 640 is over
// neither.
TEST_P(UiReleaseTest, ClicksOnlyWhenReleasedOverThePressedButton) {
    MakeButton("left", canvas, {300, 360});
    MakeButton("right", canvas, {900, 360});
    Down({300, 360});
    Up(GetParam().releaseAt);
    EXPECT_EQ(log, GetParam().expected);
}

const ReleaseCase kReleaseCases[] = {
    {"OverTheSameButton", {320, 370}, {"left.down", "left.up", "left.click"}},
    {"OverAnotherButton", {900, 360}, {"left.down", "left.up"}},
    {"OverNothing", {640, 700}, {"left.down", "left.up"}},
};

INSTANTIATE_TEST_SUITE_P(Engine, UiReleaseTest, ::testing::ValuesIn(kReleaseCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The flag is read at the time of the press, so switching it back on revives the same button. A
// refused press must not select the button either.
TEST_F(UiTest, ANonInteractableButtonIgnoresPresses) {
    Button* play = MakeButton("play", canvas, {640, 360});
    play->interactable = false;
    Tap({640, 360});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(world.events().currentSelectedGameObject(), nullptr);

    play->interactable = true;
    Tap({640, 360});
    EXPECT_EQ(Count("play.click"), 1);
}

TEST_F(UiTest, ThePressedButtonBecomesTheSelectedObject) {
    Button* left = MakeButton("left", canvas, {300, 360});
    Button* right = MakeButton("right", canvas, {900, 360});
    EventSystem& events = world.events();

    Down({300, 360});
    EXPECT_EQ(events.currentSelectedGameObject(), left->gameObject()) << "selected on press";
    Up({300, 360});
    Tap({900, 360});
    EXPECT_EQ(events.currentSelectedGameObject(), right->gameObject());

    // The selection must not keep pointing at an object that is gone; a frame is run before
    // looking.
    GameObject::Destroy(right->gameObject());
    Frames(1);
    EXPECT_EQ(events.currentSelectedGameObject(), nullptr) << "a destroyed button is no selection";
}

// The release finds its pressed button gone, so neither an up nor a click may be logged.
TEST_F(UiTest, AButtonDestroyedWhileHeldIsForgotten) {
    Button* play = MakeButton("play", canvas, {640, 360});
    Down({640, 360});
    GameObject::Destroy(play->gameObject());
    Frames(1);
    Up({640, 360});
    EXPECT_EQ(log, CallLog{"play.down"});
}

}  // namespace
}  // namespace engine
