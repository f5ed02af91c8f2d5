#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Image;
}

namespace game {

// A pair of icons for two other games, on front-end pages. They take the downloaded icon
// pictures when they are made; an icon made before its picture arrived stays empty.
class MoreGamesIcon : public engine::Component {
  public:
    static inline engine::Ref<MoreGamesIcon> instance;

    engine::Image* mgIconImg_1 = nullptr;
    engine::Image* mgIconImg_2 = nullptr;
    std::string mgIconBundleId_1, mgIconBundleId_2;

    void Awake() override;
    void OnEnable() override;

    void OnButtonClick(const std::string& BtnName);
    // Whether this machine has the application with that identifier installed.
    static bool IsAppInstalled(const std::string& bundleID);
};

}  // namespace game
