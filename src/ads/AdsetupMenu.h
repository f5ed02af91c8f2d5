#pragma once

#include "platform/engine/Component.h"

namespace game {

// Test buttons that call single operations of the ad manager, writing to its `debugTxt`.
class AdsetupMenu : public engine::Component {
  public:
    void Start() override;

    void RequestAdNetAInterstial();
    void ShowAdNetAInterstial();
    void ShowAdNetBAd();
    void ShowAdNetBRewardedAd();
    void LoadAdNetC();
    void ShowAdNetC();
    void InitializeAdNetCIds();
    void ValidateAdNetCAd();
    void ShowAdNetCRewardedVideo();
};

}  // namespace game
