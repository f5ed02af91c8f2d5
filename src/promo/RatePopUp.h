#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {
class Text;
}

namespace game {

// The rate prompt: five stars; four or more offer the rate button, fewer the button that
// only closes the prompt.
class RatePopUp : public engine::Component {
  public:
    engine::GameObject* Bg = nullptr;
    engine::GameObject* popup = nullptr;
    engine::Text* rateDescription = nullptr;
    std::vector<engine::GameObject*> stars;  // the lit stars, left to right
    engine::GameObject* tapToContinueBtn = nullptr;
    engine::GameObject* rateBtn = nullptr;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void TweenIn();
    void StarClicked(int _index);
    void RateYes();
    void RateClose();
    void CloseMe();

  private:
    engine::Vec3 setScale_{1.0f};
};

}  // namespace game
