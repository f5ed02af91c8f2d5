#pragma once

#include "platform/engine/Component.h"

namespace game {

// A button on the level-fail page for one fixed sister game.
class GameOverAd : public engine::Component {
  public:
    void GameOverAdLink();
};

}  // namespace game
