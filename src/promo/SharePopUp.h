#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {
class Text;
}

namespace game {

// The share prompt: its share button hands the game's link to the device's share sheet.
class SharePopUp : public engine::Component {
  public:
    engine::GameObject* Bg = nullptr;
    engine::GameObject* popup = nullptr;
    engine::Text* shareDescription = nullptr;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void ShareYes();
    void ShareClose();
    void TweenIn();
    void CloseMe();

  private:
    engine::Vec3 setScale_{1.0f};
};

}  // namespace game
