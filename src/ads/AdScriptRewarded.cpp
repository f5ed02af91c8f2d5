// Rewarded videos: the entry point with its rotation, the three decision trees, the first
// network's requests and the one reward routine that pays what the requester marked.
#include <cstdio>

#include "ads/AdScript.h"
#include "frontend/GameEnum.h"
#include "frontend/GiftHandler.h"
#include "frontend/PageHandler.h"
#include "frontend/UIInputHandler.h"
#include "levelplay/GameController.h"
#include "platform/services/ads/AdNetA.h"
#include "platform/services/ads/AdNetB.h"
#include "platform/services/ads/AdNetC.h"
#include "platform/services/ads/AdNetworks.h"
#include "promo/BriskoXMLReader.h"

namespace game {

using services::AdNetworks;

namespace {
// Used by the tree that starts with AdNetA; the other two trees show kNotReady.
const char* const kNotReadyA = "Ads are not ready to show.Please try again.";
const char* const kNotReady = "Ads are not ready. Please Tap again.";
}  // namespace

// Looks up which network goes first for the current position in the rotation. If no entry is
// found, -1 falls to the default case and nothing is shown.
void AdScript::ShowRewardedVideo() {
    const std::vector<float>* order =
        BriskoXMLReader::mee ? &BriskoXMLReader::mee->rewardedAdsOrderData : nullptr;
    if (AdNetworks::installed()) {
        switch (OrderEntry(order, GameEnumsData::rewardedAdsOrder).value_or(-1)) {
            case 0:
                Priority_AdNetA_Reward();
                break;
            case 1:
                Priority_AdNetB_Reward();
                break;
            case 2:
                Priority_AdNetC_Reward();
                break;
            default:
                break;
        }
    }
    // Advances on every call, even when nothing was shown, so the position runs 0, 1, 2 and then 0
    // again.
    GameEnumsData::rewardedAdsOrder += 1;
    if (GameEnumsData::rewardedAdsOrder > 2) GameEnumsData::rewardedAdsOrder = 0;
}

// The pointer stays unset until StartAdNetBOnce has run, so it is tested first.
bool AdScript::AdNetARewardReady() const {
    return rewardBasedVideo && rewardBasedVideo->IsLoaded();
}

// Fetches the client without a check; ShowRewardedVideo makes sure that the clients are installed
// before it enters a tree.
bool AdScript::AdNetBRewardReady() const {
    return AdNetworks::B().IsReady(adNetBRewardedVideoAd);
}

bool AdScript::AdNetCRewardReady() const {
    return AdNetworks::C().IsRewardedVideoAvailable();
}

// Without the AdNetA client (no menu report yet) the trees pass AdNetA, its request and the
// toasts by.
void AdScript::Priority_AdNetA_Reward() {
    // The first ready network in the order AdNetA, AdNetB, AdNetC shows its video. Only when none
    // is ready is a load requested and the player told.
    if (AdNetARewardReady()) {
        ShowAdNetARewardedAd();
    } else if (AdNetBRewardReady()) {
        ShowAdNetBRewardedAd();
    } else if (AdNetCRewardReady()) {
        ShowAdNetCRewardedAd();
    } else if (rewardBasedVideo) {
        RequestRewardBasedVideo();
        ShowToast(kNotReadyA);
    }
}

void AdScript::Priority_AdNetB_Reward() {
    if (AdNetBRewardReady()) {
        ShowAdNetBRewardedAd();
        return;
    }
    if (!rewardBasedVideo) return;
    if (AdNetARewardReady()) {
        ShowAdNetARewardedAd();
        return;
    }
    // Requested before AdNetC is tried, so AdNetA has a video on its way even if AdNetC fills in
    // now.
    RequestRewardBasedVideo();
    if (AdNetCRewardReady()) {
        ShowAdNetCRewardedAd();
    } else {
        ShowToast(kNotReady);
    }
}

void AdScript::Priority_AdNetC_Reward() {
    if (AdNetCRewardReady()) {
        ShowAdNetCRewardedAd();
        return;
    }
    if (!rewardBasedVideo) return;
    if (AdNetARewardReady()) {
        ShowAdNetARewardedAd();
        return;
    }
    if (AdNetBRewardReady()) {
        ShowAdNetBRewardedAd();
        return;
    }
    RequestRewardBasedVideo();
    // Asked a second time after the request; the toast appears only if AdNetC is still not ready.
    if (AdNetCRewardReady()) {
        ShowAdNetCRewardedAd();
    } else {
        ShowToast(kNotReady);
    }
}

// The flag allows one outstanding load at a time. It is cleared when a load fails or the video is
// closed.
void AdScript::RequestRewardBasedVideo() {
    if (adNetARewardedAdRequested || !rewardBasedVideo) return;
    rewardBasedVideo->LoadAd(services::AdNetARequest{}, adNetARewardedID);
    adNetARewardedAdRequested = true;
}

void AdScript::ShowAdNetARewardedAd() {
    if (!AdNetARewardReady()) return;
    // Marked before Show, so that a reward event finds the mark however early it arrives.
    // VideoSuccessEvent ignores rewards without it.
    videoAwaitingReward = true;
    rewardBasedVideo->Show();
}

// Tests for the clients itself because the test buttons in AdsetupMenu call it directly, outside
// the decision trees.
void AdScript::ShowAdNetBRewardedAd() {
    if (!AdNetworks::installed()) return;
    videoAwaitingReward = true;
    AdNetworks::B().Show(adNetBRewardedVideoAd);
}

void AdScript::ShowAdNetCRewardedAd() {
    videoAwaitingReward = true;
    AdNetworks::C().ShowRewardedVideo();
}

// Shared payout of all three networks. The checks below are independent, so one video can pay more
// than once over: with freeCoins and videoReward both set, it adds 200 plus videoRewardCoins.
void AdScript::VideoSuccessEvent() {
    // Mended: one shown video pays at most once, however many reward events its network
    // sends for it.
    if (!videoAwaitingReward) {
        if (logDecisions) std::fprintf(stderr, "AdScript: this video has been paid already\n");
        return;
    }
    videoAwaitingReward = false;
    ++videosPaid;
    if (UIInputHandler::freeCoins) PageHandler::AddCoins(200);
    // Mended: the free-gift popup's video pays what its label promises.
    if (GiftHandler::videoReward) {
        // Cleared as it is paid, so the next video does not pay the gift again.
        GiftHandler::videoReward = false;
        PageHandler::AddCoins(videoRewardCoins);
    }
    if (GameController::isResume && GameController::_instance) {
        GameController::_instance->WatchVideoAndContinue();
    }
    // Gets an AdNetA video loading after another network's video has paid. While an AdNetA request
    // is still marked, the close handler makes the next one instead.
    if (!adNetARewardedAdRequested) RequestRewardBasedVideo();
}

}  // namespace game
