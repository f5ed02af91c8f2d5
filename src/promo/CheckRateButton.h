#pragma once

#include "platform/engine/Component.h"

namespace game {

// On the menu's rate button: once the game has been rated the button stays hidden.
class CheckRateButton : public engine::Component {
  public:
    void OnEnable() override;
};

}  // namespace game
