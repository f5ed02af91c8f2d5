#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {

// The menu scene's page switcher.
class PageHandler : public engine::Component {
public:
    enum class PageKind { menu, upgrade, levelSelection, ingame };

    static inline engine::Ref<PageHandler> _instance;
    // Set once a level has been entered: the menu then opens on the garage.
    static inline bool isGameManager = false;

    PageKind currentPage = PageKind::menu;

    void Awake() override { _instance = this; }
};

}  // namespace game
