#include "frontend/GiftHandler.h"

#include "FrontendFixture.h"

namespace {

class GiftHandlerTest : public FrontendFixture {
  protected:
    float PanelY() const {
        return engine::GameObject::Find("freeGiftPopUp")
            ->FindChild("popup")
            ->transform.localPosition.y;
    }
};

// The menu's button shows the popup and slides its panel up from below the screen in 0.3 s,
// evenly; every showing slides it in again.
TEST_F(GiftHandlerTest, TheMenuButtonSlidesThePanelInEachTime) {
    OpenMenu();
    for (int showing = 0; showing < 2; ++showing) {
        Press("FreeGift");
        ASSERT_TRUE(Shown("freeGiftPopUp"));
        EXPECT_FLOAT_EQ(PanelY(), -720);
        Frames(9);
        EXPECT_NEAR(PanelY(), -360, 1);
        Frames(9);
        EXPECT_FLOAT_EQ(PanelY(), 0);
        Press("CloseBtn");
        EXPECT_FALSE(Shown("freeGiftPopUp"));
    }
}

}  // namespace
