#pragma once

#include "platform/engine/Component.h"

namespace engine {
class Text;
}

namespace game {

// Animates the word "Loading" on a loading panel for as long as the panel is shown.
class Loading : public engine::Component {
  public:
    engine::Text* loadingtxt = nullptr;

    void OnEnable() override { StartCoroutine(Cycle()); }

  private:
    engine::Routine Cycle();
};

}  // namespace game
