#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {

// The menu advert popup: its picture is the ad manager's MenuAdImage. A tap on the picture
// opens the advert's link and closes the popup; the close button only closes it.
class MenuAdHandler : public engine::Component {
  public:
    static inline engine::Ref<MenuAdHandler> _instance;

    void Awake() override;

    void MenuAdImageClick();
    void CloseMenuAd();
};

}  // namespace game
