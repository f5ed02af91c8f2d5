#include <string>
#include <vector>

#include "frontend/GameEnum.h"
#include "frontend/UIInputHandler.h"
#include "levelplay/GameController.h"
#include "platform/services/Services.h"
#include "platform/services/analytics/Analytics.h"
#include "platform/services/device/Toasts.h"
#include "unit/ads/AdFixture.h"

namespace {

using game::AdScript;
using game::GameEnumsData;
using Page = AdScript::myPage;

class AdScriptFlow : public AdFixture {
  protected:
    // The calls the networks received since `from`, as "network call" lines; readiness
    // queries and subscriptions included.
    std::vector<std::string> CallsSince(std::size_t from) const {
        std::vector<std::string> out;
        const auto& calls = session->ads().calls();
        for (std::size_t i = from; i < calls.size(); ++i)
            out.push_back(calls[i].network + " " + calls[i].call);
        return out;
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> out;
        for (const auto& e : services::Services::analytics().sent()) out.push_back(e.names[0]);
        return out;
    }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> out;
        for (const auto& t : services::Toasts::posted()) out.push_back(t.text);
        return out;
    }
};

TEST_F(AdScriptFlow, TheThresholdSkipsTheFirstOpportunitiesAndTheGateTheCloseOnes) {
    reader->showAdFromIndex = "3";
    reader->LC_delay = 0.5f;
    reader->adsOrderData = {3, 3, 3, 3};
    reader->internalAdsActive = 0;
    ads->AdtoAdDelay = ads->adNetATimer = 10;
    Fill("AdNetB", "video", "empty");  // no advert holds the game meanwhile
    AdScript::RunActions(Page::menu, 1);
    EXPECT_EQ(ads->showAdFrom_Index, 3);
    for (int level = 1; level <= 3; ++level) {
        AdScript::RunActions(Page::levelComplete, level);
        Seconds(0.6);
        EXPECT_EQ(GameEnumsData::adsOrder, level == 3 ? 1 : 0) << level;
        EXPECT_EQ(GameEnumsData::showAdFromIndex, std::min(level + 1, 3));
        EXPECT_EQ(ads->istimerShowAd, level < 3);
    }
    // Another level end 3 s later: the gate is closed, nothing is decided or counted.
    Seconds(2.4);
    AdScript::RunActions(Page::levelFail, 4);
    Seconds(1.6);
    EXPECT_EQ(GameEnumsData::adsOrder, 1);
    // The countdown of 10 s from the decision (4.1 s ago) reopens it.
    Seconds(10 - 4.1 - 0.1);
    EXPECT_FALSE(ads->istimerShowAd);
    Seconds(0.2);
    EXPECT_TRUE(ads->istimerShowAd);
    EXPECT_EQ(ads->adNetATimer, 10);
    // Text that is no number gives no threshold.
    reader->showAdFromIndex = "three";
    AdScript::RunActions(Page::menu, 1);
    EXPECT_EQ(ads->showAdFrom_Index, 0);
    const auto names = EventNames();
    EXPECT_EQ(names.back(), "My_Menu1");
    EXPECT_EQ(services::Services::analytics().sent().back().status,
              services::ProgressionStatus::Start);
    AdScript::RunActions(Page::levelComplete, 12);
    EXPECT_EQ(EventNames().back(), "My_LevelComplete12");
    EXPECT_EQ(services::Services::analytics().sent().back().status,
              services::ProgressionStatus::Complete);
}

TEST_F(AdScriptFlow, TheOrderIsWalkedInTurnWhateverHappenedAndShortListsCallNoTree) {
    reader->internalAdsActive = 0;
    // Retry delays beyond the test's time; the countdown made one second for each decision.
    ads->AdtoAdDelay = 100;
    ads->showAdFrom_Index = 0;
    Fill("AdNetB", "video", "empty");
    Fill("AdNetC", "interstitial", "empty");
    // Each tree, with nothing anywhere, asks in its own order: that tells them apart.
    const std::vector<std::string> kA = {"AdNetB IsReady", "AdNetC IsInterstitialReady",
                                         "AdNetC LoadInterstitial"};
    const std::vector<std::string> kB = {"AdNetB IsReady", "AdNetC IsInterstitialReady"};
    const std::vector<std::string> kC = {"AdNetC IsInterstitialReady"};
    const std::vector<std::string> kI = {"AdNetB IsReady"};
    reader->adsOrderData = {0, 1, 5, 2};
    const std::vector<std::vector<std::string>> expected = {kA, kB, {}, kC, kA, kB};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        AdScript::isAdNetCAdLoaded = false;
        ads->adNetATimer = 1;
        const std::size_t from = sandbox().calls().size();
        ads->ShowAd();
        EXPECT_EQ(CallsSince(from), expected[i]) << "decision " << i;
        EXPECT_FALSE(ads->istimerShowAd);
        EXPECT_EQ(GameEnumsData::adsOrder, static_cast<int>((i + 1) % 4));
        Seconds(1.05);
        EXPECT_TRUE(ads->istimerShowAd);
        if (i == 1) reader->adsOrderData = {0, 1, 5, 2};
    }
    // A list shorter than the walk: positions past its end call no tree, and reading them
    // is counted rather than done.
    reader->adsOrderData = {3};
    GameEnumsData::adsOrder = 0;
    const long missingBefore = AdScript::missingOrderEntries;
    const std::size_t from = sandbox().calls().size();
    ads->adNetATimer = 1;
    ads->ShowAd();
    EXPECT_EQ(CallsSince(from), kI);
    for (int i = 0; i < 3; ++i) {
        ads->adNetATimer = 1;
        Seconds(1.05);
        const std::size_t before = sandbox().calls().size();
        ads->ShowAd();
        EXPECT_EQ(sandbox().calls().size(), before);
    }
    EXPECT_EQ(AdScript::missingOrderEntries - missingBefore, 3);
    EXPECT_EQ(GameEnumsData::adsOrder, 0);
    reader->rewardedAdsOrderData.clear();
    const std::size_t beforeTap = sandbox().calls().size();
    ads->ShowRewardedVideo();
    EXPECT_EQ(sandbox().calls().size(), beforeTap);
    EXPECT_EQ(GameEnumsData::rewardedAdsOrder, 1);
}

TEST_F(AdScriptFlow, ALevelStartPreparesTheNetworkNextInTheOrder) {
    reader->adsOrderData = {0, 2, 1, 3};
    ads->showAdFrom_Index = 2;
    AdScript::RunActions(Page::inGame, 1);
    EXPECT_FALSE(ads->interstitial);  // below the threshold: nothing requested yet
    GameEnumsData::showAdFromIndex = 2;
    AdScript::RunActions(Page::inGame, 1);
    ASSERT_TRUE(ads->interstitial);
    EXPECT_TRUE(ads->requestOnlyOneTime);
    GameEnumsData::adsOrder = 1;
    AdScript::RunActions(Page::inGame, 2);
    EXPECT_TRUE(AdScript::isAdNetCAdLoaded);
    EXPECT_EQ(EventNames().back(), "My_InGame2");
}

// A rewarded order 1, 0, 2 with only AdNetC ready: the first tap (AdNetB first) asks AdNetA for a
// video and shows AdNetC's; the second (AdNetA first) shows AdNetA's once it has loaded.
TEST_F(AdScriptFlow, RewardedTreesFallBackAndAskAdNetAOnce) {
    reader->rewardedAdsOrderData = {1, 0, 2};
    Fill("AdNetB", "rewarded", "empty");
    ads->ShowRewardedVideo();
    EXPECT_EQ(ShownSince(0), "AdNetC");
    EXPECT_TRUE(ads->adNetARewardedAdRequested);
    Seconds(4.2);
    ads->ShowRewardedVideo();
    EXPECT_EQ(ShownSince(0), "AdNetC AdNetA");
    // Nothing ready on an AdNetA-first tap: one request, a second tap does not ask again.
    Fill("AdNetA", "rewarded", "empty");
    Fill("AdNetC", "rewarded", "empty");
    Seconds(5.3);  // AdNetA's closed event asked for the next video, which failed
    GameEnumsData::rewardedAdsOrder = 1;
    const std::size_t from = sandbox().calls().size();
    ads->ShowRewardedVideo();
    ads->ShowRewardedVideo();  // AdNetC first now
    int loads = 0;
    for (const auto& c : CallsSince(from)) loads += c == "AdNetA LoadRewardedVideo";
    EXPECT_EQ(loads, 1);
    const auto toasts = Toasts();
    ASSERT_GE(toasts.size(), 2u);
    EXPECT_EQ(toasts[toasts.size() - 2], "Ads are not ready to show.Please try again.");
    EXPECT_EQ(toasts.back(), "Ads are not ready. Please Tap again.");
}

TEST_F(AdScriptFlow, FreeCoinsArePaidOnceForAFinishedVideoAndNeverForASkippedOne) {
    reader->rewardedAdsOrderData = {1, 1, 1};
    sandbox().SetRewardRepeats(3);  // a network that reports its reward three times
    const int before = Coins();
    const double press = game::UIInputHandler::kActionDelay;  // the button acts after this
    Press("WatchVideo50");
    Seconds(press + 4.3);
    EXPECT_EQ(Coins(), before + 200);
    EXPECT_EQ(AdScript::videosPaid, 1);
    Seconds(2);
    sandbox().SetResult(services::AdShowResult::Skipped);
    Press("WatchVideo50");
    Seconds(press + 1.3);
    EXPECT_EQ(Coins(), before + 200);
    // Once the mark has expired a reward pays nothing.
    Seconds(2.5);
    ASSERT_FALSE(game::UIInputHandler::freeCoins);
    sandbox().SetResult(services::AdShowResult::Finished);
    ads->ShowAdNetBRewardedAd();
    Seconds(4.3);
    EXPECT_EQ(Coins(), before + 200);
    EXPECT_EQ(AdScript::videosPaid, 2);
    EXPECT_EQ(AdScript::eventsOffMainThread, 0);
}

TEST_F(AdScriptFlow, NetworksStartOnceAndTestModeSwapsTheIdsAtEveryMenuReport) {
    auto count = [&](const std::string& line) {
        int n = 0;
        for (const auto& c : CallsSince(0)) n += c == line;
        return n;
    };
    EXPECT_EQ(count("AdNetB Initialize"), 1);
    EXPECT_EQ(count("AdNetA RewardedVideoInstance"), 1);
    Press("Play");
    Seconds(1);
    Press("Back");
    Seconds(1);
    const auto names = EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "My_Menu1"), 2);
    EXPECT_EQ(count("AdNetB Initialize"), 1);
    EXPECT_EQ(count("AdNetA RewardedVideoInstance"), 1);
    EXPECT_EQ(sandbox().calls()[16].call + " " + sandbox().calls()[16].arg,
              "Init " + services::Services::settings().adNetCID + " REWARDED_VIDEO");

    // Test mode, as the first menu report of a run with it on finds it.
    TearDown();
    SetUp();
    ads->isTestingIds = true;
    ads->isAdNetBInitialized = false;
    const std::size_t from = sandbox().calls().size();
    AdScript::RunActions(Page::menu, 1);
    AdScript::RunActions(Page::menu, 1);
    const auto& s = services::Services::settings();
    EXPECT_EQ(ads->adNetAID, s.adNetATestID);
    EXPECT_EQ(ads->adNetARewardedID, s.adNetARewardedTestID);
    EXPECT_EQ(ads->adNetCID, s.adNetCID);
    std::vector<std::string> started;
    for (std::size_t i = from; i < sandbox().calls().size(); ++i) {
        if (sandbox().calls()[i].call == "Initialize") started.push_back(sandbox().calls()[i].arg);
    }
    EXPECT_EQ(started, std::vector<std::string>{s.adNetBTestID + " test"});
    const auto toasts = Toasts();
    EXPECT_EQ(std::count(toasts.begin(), toasts.end(),
                         "These are all testing ids..Please turn of testing mode"),
              2);
}

TEST_F(AdScriptFlow, AContinueVideoFinishingAfterTheLevelWasLeftGrantsNothing) {
    reader->rewardedAdsOrderData = {1, 1, 1};
    game::GameController::isResume = true;  // the continue was asked for, then the level left
    ASSERT_FALSE(game::GameController::_instance);
    const int coins = Coins();
    ads->ShowRewardedVideo();
    Seconds(4.3);
    EXPECT_EQ(AdScript::videosPaid, 1);
    EXPECT_EQ(Coins(), coins);
    EXPECT_TRUE(game::GameController::isResume);  // cleared when the next level starts
}

TEST_F(AdScriptFlow, PauseIsForwardedToAdNetCOnly) {
    const std::size_t from = sandbox().calls().size();
    session->world().SetApplicationPaused(true);
    session->world().SetApplicationPaused(false);
    std::vector<std::string> calls;
    for (std::size_t i = from; i < sandbox().calls().size(); ++i)
        calls.push_back(sandbox().calls()[i].network + " " + sandbox().calls()[i].call + " " +
                        sandbox().calls()[i].arg);
    EXPECT_EQ(calls, (std::vector<std::string>{"AdNetC OnApplicationPause true",
                                               "AdNetC OnApplicationPause false"}));
}

}  // namespace
