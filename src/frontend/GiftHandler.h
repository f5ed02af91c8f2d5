#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Text;
}

namespace game {

// The free-gift popup: one-off social tasks and a rewarded video, each labelled with the coins
// it pays. A social task is done for good once pressed: its button stays disabled with its
// done mark (the button's first child) shown. Every button of the popup passes its own name to
// Gifts.
class GiftHandler : public engine::Component {
  public:
    static inline engine::Ref<GiftHandler> _instance;
    // Set while a video asked for by this popup may still pay `videoRewardCoins`; the reward
    // routine clears it when it pays, and it lapses on its own a little after the request.
    static inline bool videoReward = false;
    // How long the video mark waits for the video: game time, which stops while a video shows.
    static constexpr float kVideoRewardWindow = 2;

    engine::GameObject* popup = nullptr;
    engine::GameObject* fbLike = nullptr;
    engine::GameObject* share = nullptr;
    engine::GameObject* Subscribe = nullptr;
    int fbLikeCoins = 1000;
    int fbShareCoins = 1000;
    int subscribeCoins = 1000;
    engine::Text* likeText = nullptr;
    engine::Text* shareText = nullptr;
    engine::Text* subscribeText = nullptr;
    engine::Text* videoText = nullptr;

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    void Gifts(const std::string& name);
    void OpenGiftPopUp();
    void CheckClicks();
    void AdCoins(int adcoins);

  private:
    // A social task: saved as done, paid unless it was done already, and marked.
    void CompleteTask(const std::string& key, int coins);
    void VideoRewardLapses();

    float hiddenY_ = 0;  // where the panel waits while the popup is hidden
};

}  // namespace game
