#pragma once

#include <map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Easing.h"
#include "platform/engine/Math.h"
#include "platform/engine/tween/Tweens.h"

namespace engine {
class Graphic;
class Image;
class Text;
}  // namespace engine

namespace game {

// A page's entrance: groups of elements slide in from above, below, the left or the right
// while they fade in, each time the page is shown. On request they leave the same way, grow
// to full size or pulse.
class UIBase : public engine::Component {
  public:
    std::vector<engine::GameObject*> topElements;
    std::vector<engine::GameObject*> bottomElements;
    std::vector<engine::GameObject*> leftElements;
    std::vector<engine::GameObject*> rightElements;
    std::vector<engine::GameObject*> onlyFadeElements;
    std::vector<engine::GameObject*> AnimElements;
    std::vector<engine::GameObject*> scaleElements;
    float distance = 150;
    float time = 0.4f;
    float Delay = 2;
    float onlyFadeDelay = 0;
    engine::Ease momentEaseIn = engine::Ease::OutCubic;
    engine::Ease momentEaseOut = engine::Ease::InBack;
    bool needBtnOpenSound = true;
    float outDelay = 0.1f;
    bool needFade = true;
    bool IsScaleAnim = false;
    std::vector<engine::Image*> imgs;
    std::vector<engine::Text*> txts;

    void Awake() override;
    void OnEnable() override { TweenInAllElements(); }

    void TweenInAllElements();
    void TweenOutAllElements();
    void ScaleAllElements();
    void ScaleLoopObjects();
    void StopScaleLoopObjects();

  protected:
    virtual void OnCompleteTween() {}

  private:
    void SlideIn(engine::GameObject* e, const engine::Vec3& from);
    void SlideOut(engine::GameObject* e, const engine::Vec3& by);
    void FadeIn(engine::GameObject* e, float extraDelay);
    void FadeOut(engine::GameObject* e);
    float ShownAlpha(const engine::Graphic* g) const;

    // Where the layout puts each element and how opaque each widget is drawn, so that a page
    // shown again mid-entrance still settles as laid out.
    std::map<const engine::GameObject*, engine::Vec3> homes_;
    std::map<const engine::Graphic*, float> alphas_;
    std::vector<engine::TweenId> loops_;
};

}  // namespace game
