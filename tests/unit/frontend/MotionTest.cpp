#include <gtest/gtest.h>

#include "frontend/motion/ButtonAnimation.h"
#include "frontend/motion/CrossFade.h"
#include "frontend/motion/MoveUI.h"
#include "frontend/motion/ScaleMe.h"
#include "frontend/motion/UIBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Graphic.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// A page with a few elements in a scene of its own; the page starts hidden so that each test
// sets its helper up before showing it.
class MotionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.RegisterScene("Page", 0, [this](engine::Scene&) {
            page = GameObject::Create("page");
            for (int i = 0; i < 3; ++i) {
                GameObject* e = GameObject::Create("e" + std::to_string(i), page);
                e->transform.localPosition = Vec3(100.0f * i, 50, 0);
                e->AddComponent<engine::Image>()->color.a = 0.6f;
                elements.push_back(e);
            }
            page->SetActive(false);
        });
        world.LoadSceneNow("Page");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame();
    }
    // Frames until `seconds` of game time have passed since the page was shown.
    void Until(double seconds) {
        Frames(static_cast<int>(seconds * 60 + 0.5) - (world.time().frame - shownAt));
    }
    void Show() {
        page->SetActive(true);
        shownAt = world.time().frame;
    }

    engine::World world;
    GameObject* page = nullptr;
    std::vector<GameObject*> elements;
    long shownAt = 0;
};

TEST_F(MotionTest, ScaleMePopsElementsInOneAfterAnother) {
    auto* pop = page->AddComponent<game::ScaleMe>();
    pop->buttons = elements;
    Show();
    // Element i starts at 0.2 (i + 1) s and, a quarter second into its ease-out-back pop, has
    // already overshot its own size.
    Until(0.18);
    for (GameObject* e : elements) EXPECT_EQ(e->transform.localScale.x, 0);
    Until(0.45);
    EXPECT_GT(elements[0]->transform.localScale.x, 1.0f);
    EXPECT_GT(elements[1]->transform.localScale.x, 0.0f);
    EXPECT_EQ(elements[2]->transform.localScale.x, 0);
    Until(0.85);
    EXPECT_GT(elements[2]->transform.localScale.x, 1.0f);
    Until(0.6 + 0.5);
    for (GameObject* e : elements) EXPECT_EQ(e->transform.localScale, Vec3(1.0f));
}

TEST_F(MotionTest, MoveUIRisesFromBelowAndEndsAsLaidOutWhenShownAgainMidWay) {
    auto* rise = page->AddComponent<game::MoveUI>();
    rise->axis = game::MoveUI::MoveAxis::Y;
    rise->fromY = -800;
    rise->button = elements;
    Show();
    Frames(1);
    for (GameObject* e : elements) EXPECT_EQ(e->transform.localPosition.y, -800);
    Until(0.35);
    EXPECT_GT(elements[0]->transform.localPosition.y, -800);
    EXPECT_EQ(elements[1]->transform.localPosition.y, -800);
    page->SetActive(false);
    Show();
    Until(0.6 + 0.5);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(elements[i]->transform.localPosition, Vec3(100.0f * i, 50, 0)) << i;
}

TEST_F(MotionTest, ButtonAnimationShrinksOnlyWhileHeldAcrossAFrame) {
    Show();
    GameObject* g = elements[0];
    auto* button = g->AddComponent<engine::Button>();
    g->AddComponent<game::ButtonAnimation>();
    Frames(1);
    button->PointerDown();
    button->PointerUp();
    Frames(10);
    EXPECT_EQ(g->transform.localScale, Vec3(1.0f));
    button->PointerDown();
    Frames(7);
    EXPECT_FLOAT_EQ(g->transform.localScale.x, 0.9f);
    button->PointerUp();
    Frames(1);
    EXPECT_EQ(g->transform.localScale, Vec3(1.0f));
}

TEST_F(MotionTest, UIBaseSlidesAndFadesItsGroupsBackToTheirLayout) {
    auto* intro = page->AddComponent<game::UIBase>();
    intro->Delay = 0.1f;
    intro->topElements = {elements[0]};
    intro->leftElements = {elements[1]};
    intro->needBtnOpenSound = false;
    Show();
    Frames(1);
    // The top group stays put while that switch is off; the left group starts to the left.
    EXPECT_EQ(elements[0]->transform.localPosition, Vec3(0, 50, 0));
    EXPECT_FLOAT_EQ(elements[0]->GetComponent<engine::Image>()->color.a, 0.6f);
    EXPECT_FLOAT_EQ(elements[1]->transform.localPosition.x, 100 - intro->distance);
    EXPECT_EQ(elements[1]->GetComponent<engine::Image>()->color.a, 0);
    Until(0.1 + 0.4 + 0.05);
    EXPECT_EQ(elements[1]->transform.localPosition, Vec3(100, 50, 0));
    // Faded back to the element's own alpha, not to opaque.
    EXPECT_FLOAT_EQ(elements[1]->GetComponent<engine::Image>()->color.a, 0.6f);
}

TEST_F(MotionTest, CrossFadeBlinksOnOneCycleAfterBeingShownAgain) {
    GameObject* g = elements[0];
    auto* blink = g->AddComponent<game::CrossFade>();
    blink->loop = true;
    auto alpha = [&] { return g->GetComponent<engine::Image>()->color.a; };
    Show();
    Until(0.7);
    page->SetActive(false);
    Show();
    // From the second showing: faded in by 1 s, fading out from 1.5 s, gone by 2 s, back by 2.5 s.
    Until(1.05);
    EXPECT_FLOAT_EQ(alpha(), 0.6f);
    Until(1.99);
    EXPECT_NEAR(alpha(), 0, 0.01);
    Until(2.55);
    EXPECT_FLOAT_EQ(alpha(), 0.6f);
}

}  // namespace
