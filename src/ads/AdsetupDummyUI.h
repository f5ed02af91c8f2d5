#pragma once

#include "platform/engine/Component.h"

namespace engine {
class Canvas;
}

namespace game {

// Dummy pages for trying the ad manager without playing: each shows its page and reports it
// exactly as the game's own page does.
class AdsetupDummyUI : public engine::Component {
  public:
    engine::Canvas* AdsCanvas = nullptr;
    engine::GameObject* menu = nullptr;
    engine::GameObject* upgrade = nullptr;
    engine::GameObject* levelselection = nullptr;
    engine::GameObject* ingame = nullptr;
    engine::GameObject* levelcomplete = nullptr;
    engine::GameObject* levelfail = nullptr;
    int levelnum = 0;

    void Start() override;

    void OpenMenuPage();
    void OpenUpgradePage();
    void OpenLevelSelectionPage();
    void OpenInGame();
    void ShowLevelCompletePage();
    void ShowLevelFailPage();
    void RateClicked();

  private:
    void CloseAllPages();
    void Open(engine::GameObject* page);
};

}  // namespace game
