#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

namespace game {

// The level HUD's pool of coin icons that fly to the coin counter.
class CoinCollectingUIEffect : public engine::Component {
  public:
    static inline engine::Ref<CoinCollectingUIEffect> instance;
    static constexpr int kPoolSize = 20;

    engine::Prefab iconTemplate;
    std::vector<engine::GameObject*> coinsList;
    engine::GameObject* targetCoin = nullptr;
    // Where a copy goes back to when it lands.
    engine::Vec3 templatePosition{0.0f};
    engine::Vec3 templateScale{1.0f};

    void Awake() override { instance = this; }
    void Start() override;

    void EnableCoin();
};

// One flying icon: from where it was placed to the counter, fading in.
class CoinUI : public engine::Component {
  public:
    engine::GameObject* targetCoin = nullptr;
    float timeT = 0.5f;

    void OnEnable() override;
    void DisableMe();
};

// The in-world pickup flash; it hides itself half a second after it is shown.
class CoinEffect : public engine::Component {
  public:
    void OnEnable() override { Invoke(&CoinEffect::DisableMe, 0.5f); }
    void DisableMe();
};

}  // namespace game
