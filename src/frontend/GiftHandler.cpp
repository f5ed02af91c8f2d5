/*
 * Drives the free-gift panel, where tasks such as liking, sharing and subscribing pay coins.
 * Buttons call Gifts with their name, which opens the page or share prompt and passes the task to
 * CompleteTask. That stores the done flag, pays on the first completion and lets CheckClicks lock
 * the button. Watching a video works differently: it only raises a mark for a limited time and
 * pays nothing here.
 */
#include "frontend/GiftHandler.h"

#include <cstdio>

#include "ads/AdScript.h"
#include "frontend/GameEnum.h"
#include "frontend/PageHandler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/services/PlayerPrefs.h"
#include "platform/services/Services.h"
#include "platform/services/device/DeviceBridge.h"
#include "platform/services/settings/Settings.h"

namespace game {

using services::PlayerPrefs;

namespace {

// Anything but the exact text "true" counts as not done, including the "false" written at first
// run.
bool Done(const std::string& key) {
    return PlayerPrefs::GetString(key) == "true";
}

void OpenPage(const std::string& url) {
    if (url.empty()) {
        std::fprintf(stderr, "free gift: no address is set for this page\n");
        return;
    }
    services::Services::device().OpenUrl(url);
}

}  // namespace

void GiftHandler::Awake() {
    // The resting height is taken before any slide has moved the panel, and OnDisable returns the
    // panel to it.
    if (popup) hiddenY_ = popup->transform.localPosition.y;
}

void GiftHandler::Start() {
    _instance = this;
    // Tasks finished in an earlier session are locked as soon as the panel starts.
    CheckClicks();
    likeText->text = "Like and Earn " + std::to_string(fbLikeCoins) + " Coins.";
    shareText->text = "Share and Earn " + std::to_string(fbShareCoins) + " Coins.";
    subscribeText->text = "Subscribe and Earn " + std::to_string(subscribeCoins) + " Coins.";
    // The video's reward is set on the advert script, so the label shows 0 when there is none.
    const int videoCoins = AdScript::_instance ? AdScript::_instance->videoRewardCoins : 0;
    videoText->text = "Watch and Earn " + std::to_string(videoCoins) + " Coins.";
}

void GiftHandler::OnDisable() {
    // The next showing slides the panel in again.
    if (popup) popup->transform.localPosition.y = hiddenY_;
}

// Safe to repeat, as it only ever locks buttons and never unlocks them. Start calls it for stored
// flags and CompleteTask after each new one.
void GiftHandler::CheckClicks() {
    for (auto [key, button] : {std::pair{&GameEnumsData::isFbLike, fbLike},
                               {&GameEnumsData::isShare, share},
                               {&GameEnumsData::isSubscribe, Subscribe}}) {
        if (!button || !Done(*key)) continue;
        if (auto* b = button->GetComponent<engine::Button>()) b->interactable = false;
        // A done task also shows the button's first child, so that child's place in the order
        // matters.
        if (!button->children().empty()) button->GetChild(0)->SetActive(true);
    }
}

void GiftHandler::Gifts(const std::string& name) {
    const services::Settings& settings = services::Services::settings();
    if (name == "Like") {
        OpenPage(settings.socialPageUrl);
        CompleteTask(GameEnumsData::isFbLike, fbLikeCoins);
    } else if (name == "Share") {
        // The task shares the game the way the share prompt does.
        if (AdScript::_instance) AdScript::_instance->Share();
        CompleteTask(GameEnumsData::isShare, fbShareCoins);
    } else if (name == "Subscribe") {
        OpenPage(settings.videoChannelUrl);
        CompleteTask(GameEnumsData::isSubscribe, subscribeCoins);
    } else if (name == "ShareMenu") {
        if (AdScript::_instance) AdScript::_instance->Share();
    } else if (name == "WatchVideo") {
        // Mended: the video sets its own mark, so that the reward routine pays its label.
        videoReward = true;
        // Without cancelling, the timer of an earlier press would clear the mark too soon.
        // Pressing again 5 seconds later gives a full kVideoRewardWindow from the second press.
        CancelInvoke(&GiftHandler::VideoRewardLapses);
        Invoke(&GiftHandler::VideoRewardLapses, kVideoRewardWindow);
        if (AdScript::_instance) AdScript::_instance->ShowAdNetBRewardedAd();
    } else if (name == "FreeGiftBtn") {
        OpenGiftPopUp();
    } else if (name == "CloseBtn") {
        // Deactivating the object leads to OnDisable, which puts the panel back for the next
        // opening.
        gameObject()->SetActive(false);
    }
}

void GiftHandler::CompleteTask(const std::string& key, int coins) {
    // A task pays once: one already done (pressed again before its button could refuse) is
    // only marked again.
    const bool first = !Done(key);
    // The old flag has to be read before this write, or the task would look done already and never
    // pay. Saving the flag ahead of the payment also means a repeated call finds it set.
    PlayerPrefs::SetString(key, "true");
    if (first) AdCoins(coins);
    CheckClicks();
}

void GiftHandler::OpenGiftPopUp() {
    // Local height 0 is the open position; the slide from hiddenY_ takes 0.3 seconds.
    if (popup) engine::Tweens::MoveLocalY(popup, 0, 0.3f).setEase(engine::Ease::Linear);
}

void GiftHandler::AdCoins(int adcoins) {
    std::fprintf(stderr, "free gift: %d coins\n", adcoins);
    PageHandler::AddCoins(adcoins);
}

// Runs when the window ends and withdraws the mark, so a reward arriving later is not taken for
// this panel's video.
void GiftHandler::VideoRewardLapses() {
    videoReward = false;
}

}  // namespace game
