#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "art/Art.h"
#include "platform/backend/Window.h"
#include "platform/backend/render/Renderer.h"
#include "platform/backend/render/UiAtlas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/render/RenderSettings.h"
#include "platform/engine/render/Renderers.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "scenes/content/LevelCatalog.h"

// SDL 2.26 keeps its D-Bus connection to the end of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace backend {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// A unit square in the z = 0 plane facing -z (towards a camera looking down +z): its
// corners wind so that the right-hand normal points there, as the game's meshes do.
engine::MeshRef Panel() {
    auto m = std::make_shared<engine::Mesh>();
    m->name = "panel";
    m->positions = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    m->indices = {0, 1, 2, 0, 2, 3};
    return m;
}

struct Rgb {
    int r, g, b;
};

// A screenshot read back from its PNG.
class Picture {
  public:
    explicit Picture(const std::filesystem::path& png) : surface_(IMG_Load(png.c_str())) {
        if (surface_) {
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(surface_);
            surface_ = rgba;
        }
    }
    ~Picture() { SDL_FreeSurface(surface_); }
    Picture(Picture&& other) noexcept : surface_(other.surface_) { other.surface_ = nullptr; }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    explicit operator bool() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    Rgb At(int x, int y) const {
        const auto* p =
            static_cast<const unsigned char*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

  private:
    SDL_Surface* surface_;
};

MATCHER_P3(IsRgb, r, g, b, "") {
    return std::abs(arg.r - r) <= 3 && std::abs(arg.g - g) <= 3 && std::abs(arg.b - b) <= 3;
}
void PrintTo(const Rgb& c, std::ostream* os) {
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Every pixel within 2 levels of 255 in each channel: the layer's rounding against blending
// straight.
void ExpectSamePixels(const Picture& shown, const Picture& fresh, int frame) {
    int off = 0, worst = 0;
    for (int y = 0; y < fresh.height(); ++y) {
        for (int x = 0; x < fresh.width(); ++x) {
            const Rgb a = shown.At(x, y), b = fresh.At(x, y);
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            worst = std::max(worst, d);
            off += d > 2;
        }
    }
    EXPECT_EQ(off, 0) << "frame " << frame << ": pixels off by up to " << worst;
}

// Draws headless through SDL's off-screen driver: a real GL context without any display.
class RenderTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

    std::unique_ptr<Window> Open(int w, int h) {
        WindowOptions o;
        o.width = w;
        o.height = h;
        o.hidden = true;
        o.contentDir = TEST_CONTENT_DIR;
        std::string error;
        std::unique_ptr<Window> window = Window::Open(o, error);
        // Only a machine without GL may skip; a renderer that fails to build is a fault.
        if (!window && error.rfind("renderer:", 0) != 0) {
            skipped = error;
        } else {
            EXPECT_TRUE(window) << error;
        }
        return window;
    }

    Picture Shoot(Window& window) {
        window.Render(world);
        const std::filesystem::path png =
            std::filesystem::path(testing::TempDir()) /
            (std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
             std::to_string(getpid()) + ".png");
        std::string error;
        EXPECT_TRUE(window.Screenshot(png, error)) << error;
        return Picture(png);
    }

    GameObject* Square(Vec3 at, Color color, bool unlit = true) {
        GameObject* g = GameObject::Create("square");
        auto* r = g->AddComponent<engine::MeshRenderer>();
        r->mesh = panel;
        r->material.color = color;
        r->material.unlit = unlit;
        g->transform.localPosition = at;
        return g;
    }

    GameObject* Element(GameObject* parent, Vec2 centre, Vec2 size) {
        GameObject* g = GameObject::Create("element", parent);
        auto* rt = g->AddComponent<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->sizeDelta = size;
        g->transform.localPosition = Vec3(centre, 0);
        return g;
    }

    void ExpectEachCheckAsAFreshWindowDrawsIt(const std::function<void(int)>& at,
                                              const std::vector<int>& checks, RenderStats& last);

    GameObject* Canvas() {
        GameObject* c = GameObject::Create("Canvas");
        c->AddComponent<engine::Canvas>();
        c->AddComponent<engine::RectTransform>();
        return c;
    }

    engine::World world;
    engine::MeshRef panel = Panel();
    std::string skipped;
};

#define OPEN_OR_SKIP(window, w, h)                 \
    auto window = Open(w, h);                      \
    if (!skipped.empty()) GTEST_SKIP() << skipped; \
    ASSERT_TRUE(window)

// Frames 0 to the last of `checks` drawn one after another in one window, `at(i)` making frame
// i, with a shot kept at each check and the stats of the last in `last`; then each checked
// frame drawn in a fresh window, which must look the same.
void RenderTest::ExpectEachCheckAsAFreshWindowDrawsIt(const std::function<void(int)>& at,
                                                      const std::vector<int>& checks,
                                                      RenderStats& last) {
    std::vector<Picture> kept;
    {
        OPEN_OR_SKIP(window, 640, 360);
        for (int i = 0; i <= checks.back(); ++i) {
            at(i);
            if (std::find(checks.begin(), checks.end(), i) == checks.end()) {
                window->Render(world);
                continue;
            }
            kept.push_back(Shoot(*window));
            ASSERT_TRUE(kept.back());
            last = window->renderStats();
        }
    }
    for (std::size_t c = 0; c < checks.size(); ++c) {
        at(checks[c]);
        OPEN_OR_SKIP(fresh, 640, 360);
        const Picture whole = Shoot(*fresh);
        ASSERT_TRUE(whole);
        ExpectSamePixels(kept[c], whole, checks[c]);
    }
}

TEST_F(RenderTest, SceneFogAndCanvas) {
    engine::RenderSettings& fog = world.renderSettings();
    fog.fogColor = {0.2f, 0.4f, 0.6f, 1};
    fog.fogStart = 20;
    fog.fogEnd = 60;
    GameObject::Create("Camera")->AddComponent<engine::Camera>();
    Square({0, 0, 4}, {1, 0, 0, 1});
    Square({0, 8, 40}, {0, 1, 0, 1})->transform.localScale = {2, 2, 1};  // half in the fog
    Square({1.4f, 0, 4}, {1, 1, 0, 1})->transform.localScale = {-1, 1, 1};
    Square({-1.4f, 0, 4}, {0, 0, 1, 1})->transform.SetLocalEulerAngles({0, 180, 0});
    GameObject* canvas = Canvas();
    Element(canvas, {100, 100}, {120, 80})->AddComponent<engine::Image>()->color = {0, 0, 1, 1};
    auto* faded = Element(canvas, {300, 100}, {120, 80})->AddComponent<engine::Image>();
    faded->color = {1, 1, 1, 0.5f};
    auto* missing = Element(canvas, {500, 100}, {120, 80})->AddComponent<engine::Image>();
    missing->sprite = "no-such-picture";
    missing->color = {1, 0, 1, 1};
    GameObject* plate = Element(canvas, {1000, 620}, {400, 120});
    plate->AddComponent<engine::Image>()->color = {0, 0, 0, 1};
    GameObject* label = Element(plate, {200, 60}, {400, 120});
    label->GetComponent<engine::RectTransform>()->anchorMin = {0, 0};
    auto* text = label->AddComponent<engine::Text>();
    text->text = "SLIPSTREAM";
    text->fontSize = 60;
    text->bold = true;
    GameObject* hidden = Element(canvas, {700, 100}, {120, 80});
    hidden->AddComponent<engine::Image>()->color = {1, 1, 1, 1};
    hidden->SetActive(false);

    OPEN_OR_SKIP(window, 640, 360);
    const Picture shot = Shoot(*window);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot.width(), 640);
    ASSERT_EQ(shot.height(), 360);

    EXPECT_THAT(shot.At(2, 2), IsRgb(51, 102, 153)) << "the fog colour fills the sky";
    EXPECT_THAT(shot.At(320, 180), IsRgb(255, 0, 0)) << "the square in the middle";
    EXPECT_THAT(shot.At(430, 180), IsRgb(255, 255, 0)) << "a mirrored square still faces us";
    EXPECT_THAT(shot.At(210, 180), IsRgb(51, 102, 153)) << "a square turned away is culled";
    // At depth 40, halfway from the start of the fog to its end.
    EXPECT_THAT(shot.At(320, 118), IsRgb(26, 178, 76));

    // Canvas point (x, y) is pixel (x / 2, (720 - y) / 2).
    EXPECT_THAT(shot.At(50, 310), IsRgb(0, 0, 255));
    EXPECT_THAT(shot.At(150, 310), IsRgb(153, 178, 204)) << "half white over the fog";
    EXPECT_THAT(shot.At(250, 310), IsRgb(255, 0, 255)) << "a missing picture is a plain rect";
    EXPECT_THAT(shot.At(350, 310), IsRgb(51, 102, 153)) << "inactive objects are skipped";

    int lit = 0, dark = 0;
    for (int y = 20; y < 80; ++y) {
        for (int x = 400; x < 600; ++x) {
            const Rgb c = shot.At(x, y);
            if (c.r > 200 && c.g > 200 && c.b > 200) ++lit;
            if (c.r < 30 && c.g < 30 && c.b < 30) ++dark;
        }
    }
    EXPECT_GT(lit, 400) << "the text is drawn";
    EXPECT_GT(dark, 3000) << "on its plate, not over it";
}

TEST_F(RenderTest, PointLightsReachOnlyWhatIsInRange) {
    world.renderSettings().ambientLight = {0, 0, 0, 1};
    world.renderSettings().fog = false;
    GameObject::Create("Camera")->AddComponent<engine::Camera>();
    // A dark key light stands in for the default one.
    auto* key = GameObject::Create("Sun")->AddComponent<engine::Light>();
    key->type = engine::Light::Type::Directional;
    key->intensity = 0;
    auto* lamp = GameObject::Create("Lamp")->AddComponent<engine::Light>();
    lamp->color = {1, 0, 0, 1};
    lamp->range = 3;
    lamp->gameObject()->transform.localPosition = {-1.2f, 0, 3};
    Square({-1.2f, 0, 4}, {1, 1, 1, 1}, false);
    Square({3, 0, 4}, {1, 1, 1, 1}, false);

    OPEN_OR_SKIP(window, 640, 360);
    const Picture shot = Shoot(*window);
    ASSERT_TRUE(shot);
    const Rgb near = shot.At(226, 180);
    EXPECT_GT(near.r, 100);
    EXPECT_LT(near.g, 10);
    EXPECT_THAT(shot.At(587, 180), IsRgb(0, 0, 0));
}

TEST_F(RenderTest, ALongMeshIsDrawnWhereItIsInViewAndNoFurther) {
    world.renderSettings().fog = false;
    GameObject::Create("Camera")
        ->AddComponent<engine::Camera>()
        ->gameObject()
        ->transform.localPosition = {0, 1, 0};
    // A floor from 100 behind the camera to 100 ahead, a quad a metre.
    auto floor = std::make_shared<engine::Mesh>();
    floor->name = "floor";
    for (int z = -100; z < 100; ++z) {
        const auto at = static_cast<std::uint32_t>(floor->positions.size());
        const float z0 = static_cast<float>(z), z1 = z0 + 1;
        floor->positions.insert(floor->positions.end(),
                                {{-20, 0, z0}, {-20, 0, z1}, {20, 0, z1}, {20, 0, z0}});
        floor->indices.insert(floor->indices.end(), {at, at + 1, at + 2, at, at + 2, at + 3});
    }
    auto* r = GameObject::Create("Floor")->AddComponent<engine::MeshRenderer>();
    r->mesh = floor;
    r->material.color = {1, 0, 0, 1};
    r->material.unlit = true;

    OPEN_OR_SKIP(window, 640, 360);
    const Picture shot = Shoot(*window);
    ASSERT_TRUE(shot);
    EXPECT_THAT(shot.At(320, 355), IsRgb(255, 0, 0)) << "at the camera's feet";
    EXPECT_THAT(shot.At(320, 190), IsRgb(255, 0, 0)) << "far ahead";
    const long drawn = window->renderStats().triangles;
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, 300) << "the half behind the camera is left out";
}

TEST_F(RenderTest, EveryStringShowsWhileTheAtlasFillsGrowsAndPacksAgain) {
    GameObject* canvas = Canvas();
    // More strings than the atlas first holds, in a grid of cells.
    constexpr int kColumns = 8, kRows = 10;
    std::vector<engine::Text*> texts;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            auto* t = Element(canvas, {80.0f + 160.0f * c, 36.0f + 72.0f * r}, {160, 72})
                          ->AddComponent<engine::Text>();
            t->fontSize = 60;
            t->text = "A" + std::to_string(r * kColumns + c);
            texts.push_back(t);
        }
    }
    OPEN_OR_SKIP(window, 1280, 720);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        if (round == 1) {
            // Half of them set anew: the old pictures are left behind in the atlas.
            for (std::size_t i = 0; i < texts.size(); i += 2) texts[i]->text += "B";
        }
        const Picture shot = Shoot(*window);
        ASSERT_TRUE(shot);
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                int lit = 0;
                for (int y = 720 - 72 * (r + 1) + 8; y < 720 - 72 * r - 8; ++y) {
                    for (int x = 160 * c + 8; x < 160 * (c + 1) - 8; ++x) {
                        const Rgb p = shot.At(x, y);
                        lit += p.r > 200 && p.g > 200 && p.b > 200;
                    }
                }
                EXPECT_GT(lit, 300) << "cell " << c << ", " << r;
            }
        }
    }
}

// The atlas grows while what is used does not fit, and when it packs again it takes a texture
// no taller than what is used then needs: a level's few strings after the menu's many.
TEST_F(RenderTest, TheAtlasPacksAgainNoTallerThanWhatIsUsedNeeds) {
    OPEN_OR_SKIP(window, 320, 240);
    UiAtlas atlas;
    auto image = [](int width, int height) {
        PixelImage p;
        p.width = width, p.height = height;
        p.rgba.assign(static_cast<std::size_t>(width) * height, 0xffffffffu);
        p.serial = NewPixelSerial();
        return p;
    };
    // Five a shelf of 102 rows: sixteen want more than the first height.
    for (int i = 0; i < 16; ++i) ASSERT_NE(atlas.Place(image(200, 100)), nullptr) << i;
    EXPECT_EQ(atlas.height(), 2 * UiAtlas::kFirstHeight);
    // None of them is used again. A taller picture finds no room on their shelves and packs
    // the atlas again, with only the new pictures.
    for (long f = 0; f < UiAtlas::kKeepFrames; ++f) atlas.NextFrame();
    std::vector<PixelImage> used;
    for (int i = 0; i < 3; ++i) {
        used.push_back(image(250, 200));
        ASSERT_NE(atlas.Place(used.back()), nullptr) << i;
    }
    EXPECT_EQ(atlas.height(), UiAtlas::kFirstHeight);
    for (const PixelImage& p : used) {
        const AtlasSlot* slot = atlas.Place(p);
        ASSERT_NE(slot, nullptr);
        EXPECT_LE(slot->y + slot->height, UiAtlas::kFirstHeight);
    }
}

// Canvases alone: a frame that looks like the last one is not drawn again, and one that
// changes in a corner is drawn there only, over what the last one left.
TEST_F(RenderTest, ACanvasOnlyFrameIsDrawnWhereItChangedAndNotAtAllWhenItDidNot) {
    world.renderSettings().fogColor = {0, 0, 1, 1};
    GameObject* canvas = Canvas();
    GameObject* mover = Element(canvas, {200, 200}, {100, 100});
    mover->AddComponent<engine::Image>()->color = {1, 0, 0, 1};
    auto* still = Element(canvas, {1000, 500}, {200, 200})->AddComponent<engine::Image>();
    still->color = {0, 1, 0, 1};
    OPEN_OR_SKIP(window, 640, 360);
    ASSERT_TRUE(Shoot(*window));
    window->Render(world);
    EXPECT_EQ(window->renderStats().uiDrawCalls, 0) << "nothing changed";

    mover->transform.localPosition = Vec3(400, 200, 0);
    const Picture moved = Shoot(*window);
    ASSERT_TRUE(moved);
    EXPECT_GT(window->renderStats().uiDrawCalls, 0);
    // Half-size window: canvas (x, y) is pixel (x / 2, 360 - y / 2).
    EXPECT_THAT(moved.At(100, 260), IsRgb(0, 0, 255)) << "where it was";
    EXPECT_THAT(moved.At(200, 260), IsRgb(255, 0, 0)) << "where it is";
    EXPECT_THAT(moved.At(500, 110), IsRgb(0, 255, 0)) << "what did not change";

    still->color = {1, 1, 0, 1};
    const Picture recoloured = Shoot(*window);
    ASSERT_TRUE(recoloured);
    EXPECT_THAT(recoloured.At(500, 110), IsRgb(255, 255, 0));
    EXPECT_THAT(recoloured.At(200, 260), IsRgb(255, 0, 0));
}

// The first frame draws its plain quads with the textured program (from a white texel), the
// frames after with the plain one: the pixels are the same either way.
TEST_F(RenderTest, TheFirstFrameLooksAsItsRedrawDoes) {
    world.renderSettings().fogColor = {0, 0, 0, 1};
    GameObject* canvas = Canvas();
    auto* backdrop = Element(canvas, {640, 360}, {1280, 720})->AddComponent<engine::Image>();
    backdrop->color = {0.04f, 0.06f, 0.12f, 1};
    auto* card = Element(canvas, {640, 360}, {700, 400})->AddComponent<engine::Image>();
    card->color = {0.3f, 0.5f, 0.9f, 0.6f};
    card->cornerRadius = 36;
    auto* dial = Element(canvas, {300, 200}, {160, 160})->AddComponent<engine::Image>();
    dial->color = {1, 0.8f, 0.2f, 1};
    dial->type = engine::Image::Type::Filled;
    dial->fillMethod = engine::Image::FillMethod::Radial360;
    dial->fillAmount = 0.4f;
    dial->cornerRadius = 80;
    OPEN_OR_SKIP(window, 1280, 720);
    const Picture first = Shoot(*window);
    ASSERT_TRUE(first);
    // The backdrop changes and changes back: the whole canvas is drawn again, plain.
    backdrop->color = {1, 1, 1, 1};
    ASSERT_TRUE(Shoot(*window));
    backdrop->color = {0.04f, 0.06f, 0.12f, 1};
    const Picture again = Shoot(*window);
    ASSERT_TRUE(again);
    int differ = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const Rgb a = first.At(x, y), b = again.At(x, y);
            differ += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    }
    EXPECT_EQ(differ, 0);
    EXPECT_THAT(first.At(640, 360), testing::Not(IsRgb(10, 15, 31))) << "the card shows";
}

TEST_F(RenderTest, UiOverAMovingSceneIsComposedOnceAndRedrawnWhereItChanged) {
    world.renderSettings().fogColor = {0, 0, 1, 1};
    GameObject::Create("Camera")->AddComponent<engine::Camera>();
    GameObject* square = Square({-1, 0, 4}, {1, 0, 0, 1});
    // Two half-dark shades over all of it, as a popup over the menu's advert: a quarter of
    // the scene shows through.
    GameObject* canvas = Canvas();
    for (int i = 0; i < 2; ++i) {
        Element(canvas, {640, 360}, {1280, 720})->AddComponent<engine::Image>()->color = {0, 0, 0,
                                                                                          0.5f};
    }
    GameObject* mover = Element(canvas, {200, 200}, {100, 100});
    mover->AddComponent<engine::Image>()->color = {0, 1, 0, 1};
    OPEN_OR_SKIP(window, 640, 360);
    const Picture first = Shoot(*window);
    ASSERT_TRUE(first);
    // Half-size window: canvas (x, y) is pixel (x / 2, 360 - y / 2).
    EXPECT_THAT(first.At(600, 20), IsRgb(0, 0, 64)) << "the sky under both shades";
    EXPECT_THAT(first.At(265, 180), IsRgb(64, 0, 0)) << "the square under both shades";
    EXPECT_THAT(first.At(100, 260), IsRgb(0, 255, 0)) << "over the shades";

    // A frame for the UI to settle (the first is all new, and cheaper drawn straight).
    window->Render(world);
    square->transform.localPosition = Vec3(1, 0, 4);
    const Picture sceneMoved = Shoot(*window);
    ASSERT_TRUE(sceneMoved);
    EXPECT_EQ(window->renderStats().uiDrawCalls, 1) << "the kept UI put over the scene in one";
    EXPECT_THAT(sceneMoved.At(265, 180), IsRgb(0, 0, 64)) << "where the square was";
    EXPECT_THAT(sceneMoved.At(375, 180), IsRgb(64, 0, 0)) << "where it is";
    EXPECT_THAT(sceneMoved.At(100, 260), IsRgb(0, 255, 0));

    mover->transform.localPosition = Vec3(400, 200, 0);
    const Picture uiMoved = Shoot(*window);
    ASSERT_TRUE(uiMoved);
    EXPECT_GT(window->renderStats().uiDrawCalls, 1);
    EXPECT_THAT(uiMoved.At(100, 260), IsRgb(0, 0, 64)) << "where the element was";
    EXPECT_THAT(uiMoved.At(200, 260), IsRgb(0, 255, 0)) << "where it is";
    EXPECT_THAT(uiMoved.At(375, 180), IsRgb(64, 0, 0));

    // A panel over the element; the element grows to stick out below it. Where the panel
    // hides it only the panel is drawn again.
    GameObject* panelObject = Element(canvas, {400, 400}, {400, 300});
    auto* panelImage = panelObject->AddComponent<engine::Image>();
    panelImage->color = {1, 1, 1, 1};
    panelImage->cornerRadius = 20;
    mover->transform.localPosition = Vec3(400, 260, 0);
    window->Render(world);
    window->Render(world);
    mover->transform.localScale = Vec3(1.6f, 1.6f, 1);
    const Picture underPanel = Shoot(*window);
    ASSERT_TRUE(underPanel);
    EXPECT_THAT(underPanel.At(200, 210), IsRgb(255, 255, 255)) << "the panel over the element";
    EXPECT_THAT(underPanel.At(200, 255), IsRgb(0, 255, 0)) << "the element below the panel";
    EXPECT_THAT(underPanel.At(165, 265), IsRgb(0, 255, 0)) << "where it grew";
    EXPECT_THAT(underPanel.At(200, 285), IsRgb(0, 0, 64)) << "the shades below the element";
    EXPECT_THAT(underPanel.At(150, 255), IsRgb(0, 0, 64)) << "beside it";
}

TEST_F(RenderTest, WhatAPopupHidesIsNeitherDrawnNorRedrawnAndTheRestShows) {
    world.renderSettings().fogColor = {0, 0, 1, 1};
    GameObject::Create("Camera")->AddComponent<engine::Camera>();
    GameObject* square = Square({-1, 0, 4}, {1, 0, 0, 1});
    Square({0, 0, 8}, {1, 1, 0, 1})->transform.localScale = {30, 30, 1};  // a wall behind
    // A half-dark shade and an opaque panel over the left of the middle, with a glow under
    // the panel, as a popup over the menu's pulsing Play button.
    GameObject* canvas = Canvas();
    Element(canvas, {640, 360}, {1280, 720})->AddComponent<engine::Image>()->color = {0, 0, 0,
                                                                                      0.5f};
    GameObject* glowObject = Element(canvas, {590, 360}, {200, 100});
    auto* glow = glowObject->AddComponent<engine::Image>();
    glow->color = {0, 1, 0, 1};
    auto* popup = Element(canvas, {590, 360}, {500, 400})->AddComponent<engine::Image>();
    popup->color = {1, 1, 1, 1};
    popup->cornerRadius = 20;
    // 640x480: bars of 60 pixels above and below the canvas; canvas (x, y) is pixel
    // (x / 2, 60 + (720 - y) / 2). The panel covers pixels 170-420 by 140-340.
    OPEN_OR_SKIP(window, 640, 480);
    window->Render(world);
    const Picture first = Shoot(*window);
    ASSERT_TRUE(first);
    EXPECT_THAT(first.At(265, 240), IsRgb(255, 255, 255)) << "the panel over the square";
    EXPECT_THAT(first.At(600, 80), IsRgb(128, 128, 0)) << "the wall beside it, under the shade";
    EXPECT_THAT(first.At(600, 30), IsRgb(0, 0, 0)) << "the bar above";
    EXPECT_THAT(first.At(600, 450), IsRgb(0, 0, 0)) << "the bar below";

    // The square comes out from under the panel to the right; the glow pulses where it
    // cannot be seen, and nothing but the kept layer is put over the scene.
    square->transform.localPosition = Vec3(3, 0, 4);
    glow->color = {0, 0.5f, 0, 1};
    const Picture moved = Shoot(*window);
    ASSERT_TRUE(moved);
    // Off screen the back buffer keeps its pixels: the panel's stay from the frame before.
    EXPECT_EQ(window->renderStats().uiDrawCalls, 4)
        << "the kept layer alone, put over the four parts around the panel";
    EXPECT_THAT(moved.At(554, 240), IsRgb(128, 0, 0)) << "the square beside the panel";
    EXPECT_THAT(moved.At(265, 240), IsRgb(255, 255, 255));
    EXPECT_THAT(moved.At(150, 240), IsRgb(128, 128, 0)) << "left of the panel";
    EXPECT_THAT(moved.At(300, 100), IsRgb(128, 128, 0)) << "above it";
    EXPECT_THAT(moved.At(300, 380), IsRgb(128, 128, 0)) << "below it";

    // The glow grows out below the panel: that part shows.
    glowObject->transform.localScale = Vec3(1, 5, 1);
    const Picture grown = Shoot(*window);
    ASSERT_TRUE(grown);
    EXPECT_THAT(grown.At(295, 350), IsRgb(0, 128, 0)) << "the glow below the panel";
    EXPECT_THAT(grown.At(295, 240), IsRgb(255, 255, 255)) << "the panel over it";

    popup->color = {1, 0.5f, 1, 1};
    const Picture recoloured = Shoot(*window);
    ASSERT_TRUE(recoloured);
    EXPECT_THAT(recoloured.At(295, 240), IsRgb(255, 128, 255)) << "the panel changed";
    EXPECT_THAT(recoloured.At(554, 240), IsRgb(128, 0, 0));
}

TEST_F(RenderTest, UnderADarkShadeTheSceneWaitsAFewFramesAndWhatIsBrightDoesNot) {
    GameObject::Create("Camera")->AddComponent<engine::Camera>();
    GameObject* square = Square({-3, 0, 4}, {1, 0, 0, 1});
    // Under a shade that lets 4 levels of 255 through: the menu's pulsing gift icon and the
    // scene; over it, a popup's panel and a badge beside it.
    GameObject* canvas = Canvas();
    auto* gift = Element(canvas, {180, 600}, {100, 100})->AddComponent<engine::Image>();
    gift->color = {0, 1, 0, 1};
    Element(canvas, {640, 360}, {1280, 720})->AddComponent<engine::Image>()->color = {0, 0, 0,
                                                                                      0.985f};
    Element(canvas, {640, 360}, {600, 400})->AddComponent<engine::Image>()->color = {1, 1, 1, 1};
    auto* badge = Element(canvas, {1100, 600}, {100, 100})->AddComponent<engine::Image>();
    badge->color = {1, 1, 1, 1};
    // 640x360: canvas (x, y) is pixel (x / 2, (720 - y) / 2).
    OPEN_OR_SKIP(window, 640, 360);
    window->Render(world);
    window->Render(world);

    square->transform.localPosition = Vec3(3, 0, 4);
    gift->color = {1, 0, 0, 1};
    badge->color = {0, 0, 1, 1};
    const Picture next = Shoot(*window);
    ASSERT_TRUE(next);
    EXPECT_THAT(next.At(550, 60), IsRgb(0, 0, 255)) << "the badge changed at once";
    EXPECT_THAT(next.At(320, 180), IsRgb(255, 255, 255)) << "the panel";

    // Within the next few frames the dim part is drawn again, and the gift with it.
    for (int i = 1; i < Renderer::kDimEvery; ++i) window->Render(world);
    const Picture later = Shoot(*window);
    ASSERT_TRUE(later);
    EXPECT_THAT(later.At(554, 180), IsRgb(4, 0, 0)) << "the square where it went, shaded";
    EXPECT_THAT(later.At(86, 180), IsRgb(0, 0, 0)) << "where it was";
    EXPECT_THAT(later.At(90, 60), IsRgb(4, 0, 0)) << "the gift's new colour, shaded";
    EXPECT_THAT(later.At(550, 60), IsRgb(0, 0, 255));
}

TEST_F(RenderTest, UiThatChangesEachFrameOverAMovingSceneShowsAsAFreshWindowDrawsIt) {
    world.renderSettings().fogColor = {0, 0, 0.5f, 1};
    GameObject::Create("Camera")->AddComponent<engine::Camera>();
    GameObject* square = Square({-1, 0, 4}, {1, 0, 0, 1});
    GameObject* canvas = Canvas();
    const auto add = [&](Vec2 centre, Vec2 size, Color color, float radius = 0) {
        auto* image = Element(canvas, centre, size)->AddComponent<engine::Image>();
        image->color = color;
        image->cornerRadius = radius;
        return image;
    };
    // The menu's kinds of change: a glow pulsing under a steady button (and a translucent
    // plate), a badge changing over
    // a steady panel, something pulsing for a while between a panel below and a label over
    // it, a button
    // that changes once and then stays, one that moves once, and a title over its shade that
    // never changes.
    add({640, 560}, {1000, 250}, {0, 0, 0, 0.6f}, 40);
    add({640, 560}, {900, 200}, {1, 1, 1, 0.3f});
    auto* glow = add({640, 200}, {520, 200}, {0, 1, 0, 0.4f}, 100);
    add({640, 200}, {480, 160}, {1, 1, 1, 0.3f});  // a plate the glow shows through
    add({640, 200}, {300, 100}, {0.2f, 0.8f, 0.4f, 1}, 50);
    add({200, 400}, {220, 80}, {1, 0.4f, 0.6f, 1}, 40);
    auto* badge = add({130, 400}, {50, 50}, {1, 1, 0.5f, 1});
    add({1000, 420}, {240, 200}, {0, 0, 1, 0.5f});
    auto* between = add({1000, 420}, {120, 120}, {1, 0, 0, 0.5f});
    add({1000, 440}, {180, 40}, {1, 1, 1, 0.9f});
    auto* once = add({1000, 150}, {120, 60}, {0.5f, 0.5f, 0.5f, 1}, 20);
    GameObject* mover = Element(canvas, {700, 600}, {80, 80});
    mover->AddComponent<engine::Image>()->color = {1, 0.5f, 0, 0.8f};
    // The world at frame i, from nothing but i: a fresh window can be shown the same.
    const auto at = [&](int i) {
        square->transform.localPosition = Vec3(-1 + 0.04f * static_cast<float>(i), 0, 4);
        const float pulse = 0.5f + 0.5f * std::sin(0.5f * static_cast<float>(i));
        glow->color.a = 0.2f + 0.4f * pulse;
        badge->color = {1, pulse, 0.5f, 1};
        between->color.a = i < 40 ? 0.3f + 0.5f * pulse : 0.5f;
        once->color = i < 5 ? Color{0.5f, 0.5f, 0.5f, 1} : Color{0.9f, 0.2f, 0.9f, 1};
        mover->transform.localPosition = Vec3(i < 12 ? 700 : 760, 600, 0);
    };
    // The last a few frames after what pulsed between the panel and the label went back into
    // the layer, which redraws it there once.
    const std::vector<int> checks = {3, 14, 50, 72};
    RenderStats last;
    ExpectEachCheckAsAFreshWindowDrawsIt(at, checks, last);
    if (IsSkipped() || HasFatalFailure()) return;
    // Long after the last change in the layer only the pulses are drawn, not the layer again.
    EXPECT_EQ(last.uiDrawCalls, 3) << "the glow under the layer, the layer, the badge over it";
}

TEST_F(RenderTest, UiThatChangesEachFrameAroundAPopupShowsAsAFreshWindowDrawsIt) {
    world.renderSettings().fogColor = {0, 0, 0.5f, 1};
    GameObject::Create("Camera")->AddComponent<engine::Camera>();
    GameObject* square = Square({-2, 0, 4}, {1, 0, 0, 1});
    GameObject* canvas = Canvas();
    const auto add = [&](Vec2 centre, Vec2 size, Color color, float radius = 0) {
        auto* image = Element(canvas, centre, size)->AddComponent<engine::Image>();
        image->color = color;
        image->cornerRadius = radius;
        return image;
    };
    // The menu under an advert: a steady button with a pulsing star on it and a glow pulsing
    // under another, all under a shade that lets the scene through; over the shade a panel
    // that hides the glow but for its lower edge, and a badge pulsing on the panel.
    add({150, 400}, {220, 80}, {1, 0.4f, 0.6f, 1}, 30);
    auto* star = add({100, 400}, {40, 40}, {1, 1, 0, 1});
    auto* glow = add({640, 140}, {400, 160}, {0, 1, 0, 0.4f}, 60);
    add({640, 140}, {240, 60}, {0.2f, 0.8f, 0.4f, 1}, 20);
    add({640, 360}, {1280, 720}, {0, 0, 0, 0.7f});
    add({640, 400}, {800, 460}, {1, 1, 1, 1}, 20);
    add({640, 560}, {500, 60}, {0.3f, 0.3f, 0.9f, 1});
    auto* badge = add({900, 300}, {40, 40}, {1, 0, 0, 1});
    const auto at = [&](int i) {
        square->transform.localPosition = Vec3(-2 + 0.06f * static_cast<float>(i), 0, 4);
        const float pulse = 0.5f + 0.5f * std::sin(0.5f * static_cast<float>(i));
        star->color = {1, pulse, 0, 1};
        glow->color.a = 0.2f + 0.4f * pulse;
        badge->color = {1, 0, pulse, 1};
    };
    const std::vector<int> checks = {1, 3, 40, 70};
    RenderStats last;
    ExpectEachCheckAsAFreshWindowDrawsIt(at, checks, last);
    if (IsSkipped() || HasFatalFailure()) return;
    EXPECT_EQ(last.uiLayerPasses, 0)
        << "the pulses are drawn straight, and the layer is kept as it is";
}

// What the menu's tunnel leaves out behind its road is never seen: drawn with every side or
// without those, the tunnel looks the same from the menu camera's height and from lower down
// (but for a pixel or two where the road's kerbs meet its lanes and let the wall behind show);
// from higher up it does not.
TEST_F(RenderTest, WhatTheMenusTunnelLeavesOutBehindItsRoadIsNeverSeen) {
    using scenes::TrackShape;
    engine::RenderSettings& fog = world.renderSettings();
    fog.fogColor = {0.11f, 0.17f, 0.28f, 1};
    fog.fogStart = 40;
    fog.fogEnd = 200;
    const float eye = 3;
    const art::TunnelFloor floor{0, TrackShape::kWidth / 2 + art::kTrackWallThickness,
                                 art::kTrackWallHeight, 0, eye};
    GameObject* whole = GameObject::Create("whole");
    GameObject* cut = GameObject::Create("cut");
    for (GameObject* root : {whole, cut}) {
        art::BuildTrack({}, TrackShape::kWidth, 160, root);
        art::BuildTunnel({}, 160, TrackShape::kTunnelRadius, TrackShape::kTunnelAxisHeight, root,
                         root == cut ? &floor : nullptr);
    }
    GameObject* camera = GameObject::Create("Camera");
    camera->AddComponent<engine::Camera>()->fieldOfView = 62;
    camera->transform.SetLocalEulerAngles({11, 0, 0});

    OPEN_OR_SKIP(window, 640, 360);
    const auto shoot = [&](GameObject* shown) {
        whole->SetActive(shown == whole);
        cut->SetActive(shown == cut);
        return Shoot(*window);
    };
    const struct {
        float height;
        bool same;
    } cases[] = {{eye, true}, {1.2f, true}, {eye + 1.5f, false}};
    for (const auto& c : cases) {
        camera->transform.localPosition = {0, c.height, 2};
        const Picture all = shoot(whole);
        const Picture some = shoot(cut);
        ASSERT_TRUE(all && some);
        int differ = 0;
        for (int y = 0; y < all.height(); ++y) {
            for (int x = 0; x < all.width(); ++x) {
                const Rgb a = all.At(x, y), b = some.At(x, y);
                differ +=
                    std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2;
            }
        }
        if (c.same) {
            EXPECT_LE(differ, 4) << "seen from " << c.height;
        } else {
            EXPECT_GT(differ, 500) << "seen from " << c.height;
        }
    }
}

TEST_F(RenderTest, BarsAroundTheCanvasInAWindowOfAnotherShape) {
    world.renderSettings().fogColor = {0, 1, 0, 1};
    OPEN_OR_SKIP(window, 400, 400);
    const Picture shot = Shoot(*window);
    ASSERT_TRUE(shot);
    // 400 wide: the canvas is 400x225, from y = 87.
    EXPECT_THAT(shot.At(200, 40), IsRgb(0, 0, 0));
    EXPECT_THAT(shot.At(200, 360), IsRgb(0, 0, 0));
    EXPECT_THAT(shot.At(200, 200), IsRgb(0, 255, 0));
    const Vec2 topLeft = window->CanvasToWindow({0, 720});
    EXPECT_NEAR(topLeft.y, 87.5f, 1.0f);
    const Vec2 middle = window->WindowToCanvas({200, 200});
    EXPECT_NEAR(middle.x, 640, 1.0f);
    EXPECT_NEAR(middle.y, 360, 2.0f);
}

TEST_F(RenderTest, AVisibleWindowRefusesTheInvisibleDriver) {
    WindowOptions o;
    o.hidden = false;
    std::string error;
    EXPECT_FALSE(Window::Open(o, error));
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
}

}  // namespace
}  // namespace backend
