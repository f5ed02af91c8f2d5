#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace game {

// The more-games popup: two pictures of other games (the ad manager's MoreGamesImg1 and
// MoreGamesImg2), each a button to its store page, and a close button.
class MoreGamesPopUP : public engine::Component {
  public:
    void Awake() override;
    void OnEnable() override;

    void OnButtonClick(const std::string& BtnName);
    void CloseMoreGamesPopup();

  private:
    engine::Vec3 setScale_{1.0f};
};

}  // namespace game
