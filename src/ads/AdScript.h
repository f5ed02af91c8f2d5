#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {

// The ad manager, kept alive for the whole run in the start-up scene. Pages report to it
// when they open.
class AdScript : public engine::Component {
public:
    enum class myPage { menu = 0, upgrade = 1, levelSelection = 2, inGame = 3, levelComplete = 4, levelFail = 5, PrelevelFail = 6 };

    static inline engine::Ref<AdScript> _instance;

    void Awake() override;

    // A page has opened: run its action and send its progression event. Without a live ad
    // manager (a level started on its own) nothing happens.
    static void RunActions(myPage currentPage, int levelNo);

private:
    void RunPageActions(myPage currentPage, int levelNo);
};

}  // namespace game
