#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {

// The menu scene's page switcher: which page and which backdrop are visible. It also holds
// the coin wallet, the one way to add coins from outside a page.
class PageHandler : public engine::Component {
  public:
    enum class PageKind { menu, upgrade, levelSelection, ingame };

    static inline engine::Ref<PageHandler> _instance;
    // Set once a level has been entered: the menu then opens on the garage.
    static inline bool isGameManager = false;

    engine::GameObject* menuPage = nullptr;
    engine::GameObject* upgradePage = nullptr;
    engine::GameObject* settingsPages = nullptr;
    // Hidden when the garage opens, so that "BackBtn" keeps its page up until then.
    engine::GameObject* levelSelectionPage = nullptr;
    engine::GameObject* menuEnvironment = nullptr;
    engine::GameObject* upgradeEnvironment = nullptr;
    PageKind currentPage = PageKind::menu;

    void Awake() override;
    void Start() override;

    void Open_Menu();
    void Open_Upgrade();
    void Open_LevelSelection();
    void Open_Settings();
    void Close_Settings();

    // Adds to the saved balance, refreshes every coin display still alive and toasts it.
    static void AddCoins(int coins);
};

}  // namespace game
