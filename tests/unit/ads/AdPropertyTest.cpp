#include <random>
#include <string>
#include <vector>

#include "frontend/GameEnum.h"
#include "frontend/UIInputHandler.h"
#include "platform/engine/World.h"
#include "platform/services/ads/AdNetA.h"
#include "unit/ads/AdFixture.h"

namespace {

using game::AdScript;
using game::GameEnumsData;

// Random sequences of taps, fills, latencies, results, configured orders of any length, page
// reports, scene loads and backgrounding, through the real ad manager and the sandbox. After
// each step: a finished rewarded video was paid exactly once (however many reward events its
// network sent) and pays 200 coins when the free-coins mark was set; nothing else pays; a
// position past the end of an order list reaches no network; every event ran on the main
// thread, and the events were made on the worker.
class AdProperty : public AdFixture {
  protected:
    std::mt19937 rng{20261225};
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    std::vector<float> RandomOrder() {
        std::vector<float> list(static_cast<std::size_t>(Pick(6)));
        for (float& v : list) v = static_cast<float>(Pick(7) - 1);  // -1 to 5
        return list;
    }
    // Runs until no advert is up and what it sent has arrived.
    void Settle() {
        for (int guard = 0; sandbox().showing() && guard < 600; ++guard) Frames(1);
        ASSERT_FALSE(sandbox().showing());
        Frames(2);
    }
    long FinishedRewarded() const {
        long n = 0;
        for (const auto& s : session->ads().shown())
            n += s.kind == services::AdKind::Rewarded && s.result == "finished";
        return n;
    }
    // Finished rewarded videos among the adverts shown since `before` (a delayed
    // interstitial opportunity may come in between).
    long FinishedRewardedSince(std::size_t before) const {
        const auto& shown = session->ads().shown();
        long n = 0;
        for (std::size_t i = before; i < shown.size(); ++i)
            n += shown[i].kind == services::AdKind::Rewarded && shown[i].result == "finished";
        return n;
    }
    bool ButtonActive(const std::string& name) {
        for (engine::Component* c : session->world().components()) {
            if (auto* b = dynamic_cast<engine::Button*>(c);
                b && b->isActiveAndEnabled() && b->gameObject()->name == name)
                return true;
        }
        return false;
    }
};

TEST_F(AdProperty, NoVideoIsPaidTwiceOrLeftUnpaidAndNoListIsReadPastItsEnd) {
    static const char* const kNets[] = {"AdNetA", "AdNetB", "AdNetC"};
    static const char* const kWhat[] = {"interstitial", "rewarded"};
    static const char* const kFill[] = {"ready", "ready", "empty", "fail"};
    ads->AdtoAdDelay = 2;
    const int sequences = 10000;
    for (int seq = 0; seq < sequences; ++seq) {
        SCOPED_TRACE("sequence " + std::to_string(seq));
        const int steps = 1 + Pick(3);
        for (int step = 0; step < steps; ++step) {
            const int action = Pick(14);
            if (action == 0) {
                std::string error;
                ASSERT_TRUE(
                    sandbox().SetFill(kNets[Pick(3)], kWhat[Pick(2)], kFill[Pick(4)], error));
            } else if (action == 1) {
                std::string error;
                ASSERT_TRUE(sandbox().SetLatency(kNets[Pick(3)], Pick(4) * 400, error));
            } else if (action == 2) {
                const int r = Pick(5);
                sandbox().SetResult(r < 3   ? services::AdShowResult::Finished
                                    : r < 4 ? services::AdShowResult::Skipped
                                            : services::AdShowResult::Failed);
                sandbox().SetRewardRepeats(1 + Pick(3));
            } else if (action == 3) {
                reader->adsOrderData = RandomOrder();
                reader->rewardedAdsOrderData = RandomOrder();
                reader->internalAdsActive = Pick(2);
            } else if (action <= 6 && ButtonActive("WatchVideo50")) {
                // The free-coins button: a finished video pays 200 once, anything else nothing.
                const int coins = Coins();
                const std::size_t shown = session->ads().shown().size();
                const long paid = AdScript::videosPaid;
                Press("WatchVideo50");
                Seconds(game::UIInputHandler::kActionDelay + 0.02);
                Settle();
                const long finished = FinishedRewardedSince(shown);
                ASSERT_LE(finished, 1);
                ASSERT_EQ(Coins() - coins, finished * 200);
                ASSERT_EQ(AdScript::videosPaid - paid, finished);
            } else if (action == 7) {
                // The free-gift page's video: no mark, so nothing unless free coins are pending.
                const int coins = Coins();
                ads->ShowAdNetBRewardedAd();
                Settle();
                ASSERT_TRUE(Coins() - coins == 0 || Coins() - coins == 200);
            } else if (action == 8 || action == 9) {
                const std::vector<float>* order =
                    action == 8 ? &reader->adsOrderData : &reader->rewardedAdsOrderData;
                const int cursor =
                    action == 8 ? GameEnumsData::adsOrder : GameEnumsData::rewardedAdsOrder;
                const bool past = cursor >= static_cast<int>(order->size());
                const bool gateOpen = ads->istimerShowAd;
                const std::size_t calls = sandbox().calls().size();
                const long missing = AdScript::missingOrderEntries;
                if (action == 8) {
                    ads->ShowAd();
                } else {
                    ads->ShowRewardedVideo();
                }
                const bool decided = action == 9 || (gateOpen && !ads->istimerShowAd);
                if (past && decided) {
                    ASSERT_EQ(sandbox().calls().size(), calls);
                    ASSERT_EQ(AdScript::missingOrderEntries, missing + 1);
                }
                Settle();
            } else if (action == 10) {
                const AdScript::myPage pages[] = {AdScript::myPage::inGame,
                                                  AdScript::myPage::levelComplete,
                                                  AdScript::myPage::levelFail};
                AdScript::RunActions(pages[Pick(3)], 1 + Pick(25));
            } else if (action == 11) {
                session->world().SetApplicationPaused(true);
                Seconds(0.1);
                session->world().SetApplicationPaused(false);
            } else if (action == 12 && Pick(20) == 0) {
                session->world().LoadScene("MainMenu");
                Frames(2);
            } else {
                Seconds(Pick(5) * 0.25);
                Settle();
            }
            if (ads->internalAdPopup->activeInHierarchy() && Pick(2)) {
                ads->internalAdPopup->SetActive(false);
            }
        }
        ASSERT_EQ(AdScript::videosPaid, FinishedRewarded());
        ASSERT_EQ(AdScript::eventsOffMainThread, 0);
    }
    EXPECT_GT(sandbox().worker().producedOnWorker(), sequences / 10);
    EXPECT_EQ(sandbox().worker().drainsOffMainThread(), 0);
    EXPECT_GT(FinishedRewarded(), 100);
}

}  // namespace
