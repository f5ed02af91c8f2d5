#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The main menu page: the coin balance, a short fade each time it is shown, and its report to
// the ad manager.
class Menu : public engine::Component {
  public:
    static inline engine::Ref<Menu> _instance;

    engine::Text* totalCoinsText = nullptr;
    engine::Image* screenFader = nullptr;

    void Awake() override { _instance = this; }
    void OnEnable() override;
    void Start() override;

    void UpdateCoinText();
    void PlayClick();
    void FadeScreenIn();
    void FadeScreenOut();

  private:
    void OpenLevelSelection();
};

}  // namespace game
