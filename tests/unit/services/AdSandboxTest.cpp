/*
 * Runs the advert sandbox on a hand-driven clock and checks which events three simulated networks
 * send, in what order and in which frame. Latency, fill and show result are set on the sandbox,
 * then a load or show is requested, and Rig::Run moves time on so that the answers arrive.
 * Handlers write each event to one log, which the tests compare as text. Because the clock moves
 * only in Run, the expected frame numbers can be worked out by hand.
 */
#include "platform/services/ads/AdSandbox.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/ads/AdNetA.h"
#include "platform/services/ads/AdNetB.h"
#include "platform/services/ads/AdNetC.h"

namespace services {
namespace {

// A sandbox on a clock of its own, driven frame by frame as the main loop drives it; every
// event a handler sees is written to `log` with the frame it arrived in.
struct Rig : AdNetBListener {
    double now = 0;
    long frame = 0;
    std::vector<std::string> log;
    // Events have to be handed over on the thread that built the rig; offMain stays set once a
    // single one arrives elsewhere.
    std::thread::id main = std::this_thread::get_id();
    bool offMain = false;
    // Declared last, so it is built after the clock and log it relies on and destroyed before
    // them.
    AdSandbox ads;

    // Both clocks read the same now through a captured this, so a rig must stay where it was built
    // and not be copied or moved.
    explicit Rig(AdSandboxSettings s = AdSandboxSettings::Defaults())
        : ads([this] { return now; }, [this] { return now; }, std::move(s)) {}

    // An entry reads like "30 loaded 1": the frame, one space, then the event. The show test cuts
    // at that first space, so the format must keep it.
    void Note(const std::string& what) {
        if (std::this_thread::get_id() != main) offMain = true;
        log.push_back(std::to_string(frame) + " " + what);
    }
    // Frames of 1/60 s: the held ones while an advert is up, the game's otherwise.
    void Run(double seconds) {
        // Rounding keeps the frame count whole where the product is not exact: 0.45 s gives 27
        // frames and 0.1 s gives 6.
        for (long i = 0, n = std::lround(seconds * 60); i < n; ++i) {
            now += 1.0 / 60;
            ++frame;
            // A frame either advances the advert or delivers events, not both. The frame in which
            // an advert ends therefore delivers nothing, and its events come one frame later.
            if (ads.showing()) {
                ads.Advance();
            } else {
                ads.Deliver();
            }
        }
    }
    void Fill(const char* net, const char* what, const char* state) {
        std::string error;
        // ASSERT_TRUE leaves only this helper when it fails; the calling test goes on with the
        // failure recorded.
        ASSERT_TRUE(ads.SetFill(net, what, state, error)) << error;
    }

    // Network B reports to a listener object instead of separate event members, so the rig is that
    // listener and hears nothing until a test passes it to AddListener.
    void OnAdNetBReady(const std::string& p) override { Note("B ready " + p); }
    void OnAdNetBDidError(const std::string& m) override { Note("B error " + m); }
    void OnAdNetBDidStart(const std::string& p) override { Note("B start " + p); }
    void OnAdNetBDidFinish(const std::string& p, AdNetBResult r) override {
        Note(std::string("B finish ") + p + " " + AdNetBResultName(r));
    }

    void SubscribeRewardedA() {
        AdNetARewardedVideo& r = ads.a().RewardedVideoInstance();
        r.OnAdLoaded.Subscribe([this] { Note("A loaded"); });
        r.OnAdFailedToLoad.Subscribe([this](const std::string& m) { Note("A failed " + m); });
        r.OnAdOpening.Subscribe([this] { Note("A opening"); });
        r.OnAdStarted.Subscribe([this] { Note("A started"); });
        r.OnAdRewarded.Subscribe([this](const std::string&, double) { Note("A rewarded"); });
        r.OnAdClosed.Subscribe([this] { Note("A closed"); });
    }
    // Availability is logged with its value, so the log shows when a show takes the video away and
    // when a new one comes in.
    void SubscribeC() {
        AdNetC& c = ads.c();
        c.onInterstitialAdReadyEvent.Subscribe([this] { Note("C ready"); });
        c.onInterstitialAdLoadFailedEvent.Subscribe(
            [this](const AdNetCError& e) { Note("C loadFailed " + std::to_string(e.code)); });
        c.onInterstitialAdOpenedEvent.Subscribe([this] { Note("C opened"); });
        c.onInterstitialAdShowSucceededEvent.Subscribe([this] { Note("C shown"); });
        c.onInterstitialAdShowFailedEvent.Subscribe(
            [this](const AdNetCError&) { Note("C showFailed"); });
        c.onInterstitialAdClosedEvent.Subscribe([this] { Note("C closed"); });
        c.onRewardedVideoAvailabilityChangedEvent.Subscribe(
            [this](bool a) { Note(std::string("C available ") + (a ? "yes" : "no")); });
        c.onRewardedVideoAdOpenedEvent.Subscribe([this] { Note("C video opened"); });
        c.onRewardedVideoAdStartedEvent.Subscribe([this] { Note("C video started"); });
        c.onRewardedVideoAdEndedEvent.Subscribe([this] { Note("C video ended"); });
        c.onRewardedVideoAdRewardedEvent.Subscribe(
            [this](const AdNetCPlacement&) { Note("C video rewarded"); });
        c.onRewardedVideoAdClosedEvent.Subscribe([this] { Note("C video closed"); });
    }
};

TEST(AdSandbox, AnInterstitialLoadsAfterItsLatencyAndAReleasedOneNeverDoes) {
    Rig r;
    std::string error;
    // 500 ms is 30 frames. After 27 frames the advert is not loaded, after 33 it is, and the log
    // puts the event at frame 30.
    ASSERT_TRUE(r.ads.SetLatency("AdNetA", 500, error));
    auto first = r.ads.a().CreateInterstitial("unit");
    first->OnAdLoaded.Subscribe([&] { r.Note("loaded 1"); });
    first->LoadAd({});
    r.Run(0.45);
    EXPECT_FALSE(first->IsLoaded());
    r.Run(0.1);
    EXPECT_TRUE(first->IsLoaded());

    // The fill in force when LoadAd is called decides. The second request is made while it is
    // empty and fails 30 frames later, at 33 + 30 = 63, although the fill is back to ready long
    // before that.
    r.Fill("AdNetA", "interstitial", "empty");
    auto second = r.ads.a().CreateInterstitial("unit");
    second->OnAdFailedToLoad.Subscribe([&](const std::string& m) { r.Note("failed 2 " + m); });
    second->LoadAd({});
    auto third = r.ads.a().CreateInterstitial("unit");
    r.Fill("AdNetA", "interstitial", "ready");
    third->OnAdLoaded.Subscribe([&] { r.Note("loaded 3"); });
    third->LoadAd({});
    // Destroyed while its load is still under way, the third advert must neither log an event nor
    // count as loaded.
    third->Destroy();
    r.Run(1);
    EXPECT_FALSE(third->IsLoaded());
    EXPECT_EQ(r.log, (std::vector<std::string>{"30 loaded 1", "63 failed 2 No fill"}));
    EXPECT_FALSE(r.offMain);
}

// How each network tells of one advert, shown with each result.
TEST(AdSandbox, ShowsSendTheirNetworksEventsInOrderAndHoldTheGameWhileUp) {
    struct Case {
        const char* network;
        AdShowResult result;
        std::vector<std::string> events;  // after the frame number
        double up;                        // seconds the advert stayed up
    };
    // A skipped video closes without a reward, and a failed one never reports a start. Networks B
    // and C fill themselves again after a show, hence the closing ready or available event, while
    // A stays silent until someone loads again.
    const std::vector<Case> cases = {
        {"AdNetA", AdShowResult::Finished, {"A opening", "A started", "A rewarded", "A closed"}, 4},
        {"AdNetA", AdShowResult::Skipped, {"A opening", "A started", "A closed"}, 1},
        {"AdNetA", AdShowResult::Failed, {"A opening", "A closed"}, 0},
        {"AdNetB",
         AdShowResult::Finished,
         {"B start rewardedVideo", "B finish rewardedVideo Finished", "B ready rewardedVideo"},
         4},
        {"AdNetB",
         AdShowResult::Skipped,
         {"B start rewardedVideo", "B finish rewardedVideo Skipped", "B ready rewardedVideo"},
         1},
        {"AdNetB",
         AdShowResult::Failed,
         {"B finish rewardedVideo Failed", "B ready rewardedVideo"},
         0},
        {"AdNetC",
         AdShowResult::Finished,
         {"C available no", "C video opened", "C video started", "C video ended",
          "C video rewarded", "C video closed", "C available yes"},
         4},
        {"AdNetC", AdShowResult::Failed, {"C available no", "C available yes"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.network) + " " + AdShowResultName(c.result));
        Rig r;
        r.SubscribeRewardedA();
        r.SubscribeC();
        // All three networks are set up for every case, so an event from one that was not shown
        // would spoil the comparison.
        r.ads.b().AddListener(&r);
        r.ads.b().Initialize("game", false);
        r.ads.c().Init("key", {AdNetCUnit::RewardedVideo});
        r.ads.a().RewardedVideoInstance().LoadAd({}, "unit");
        // Long enough for the first loads to arrive; the log is then cleared so that only events
        // caused by the show remain.
        r.Run(1.5);
        r.log.clear();
        // The result is set before the show, which takes it up.
        r.ads.SetResult(c.result);
        const std::string net = c.network;
        if (net == "AdNetA") r.ads.a().RewardedVideoInstance().Show();
        if (net == "AdNetB") r.ads.b().Show("rewardedVideo");
        if (net == "AdNetC") r.ads.c().ShowRewardedVideo();
        const long shownAt = r.frame;
        // A failed show never puts an advert up, so showing stays null from the start.
        ASSERT_EQ(r.ads.showing() != nullptr, c.up > 0);
        r.Run(c.up);
        EXPECT_FALSE(r.ads.showing());
        // Time for the closing events and for the networks to refill.
        r.Run(1.5);
        std::vector<std::string> events;
        for (const std::string& line : r.log) events.push_back(line.substr(line.find(' ') + 1));
        EXPECT_EQ(events, c.events);
        // Nothing arrives while the advert is up: the first event comes in the frame after.
        if (!r.log.empty()) {
            // The show happens at frame 90, after 1.5 s. A finished advert stays up for 240
            // frames, so its first event falls in frame 331; a failed one reports in frame 91.
            EXPECT_EQ(std::stol(r.log.front()), shownAt + std::lround(c.up * 60) + 1);
        }
        ASSERT_EQ(r.ads.shown().size(), 1u);
        EXPECT_EQ(r.ads.shown()[0].result, AdShowResultName(c.result));
        EXPECT_EQ(r.ads.shown()[0].kind, AdKind::Rewarded);
    }
}

TEST(AdSandbox, SelfFillingPlacementsFollowTheirFill) {
    Rig r;
    r.ads.b().AddListener(&r);
    // Set before Initialize, so the placement is already empty at its first fill.
    r.Fill("AdNetB", "video", "empty");
    r.ads.b().Initialize("game", true);
    r.Run(1.1);
    EXPECT_TRUE(r.ads.b().IsReady("rewardedVideo"));
    EXPECT_FALSE(r.ads.b().IsReady("video"));
    // Emptying the fill takes back a placement that was ready at once, without a frame passing.
    r.Fill("AdNetB", "rewarded", "empty");
    EXPECT_FALSE(r.ads.b().IsReady("rewardedVideo"));
    // For network B, "interstitial" and "video" both name the placement video. Refilling starts at
    // frame 66: at frame 120 it is not there yet, at 132 it is.
    r.Fill("AdNetB", "interstitial", "ready");
    r.Run(0.9);
    EXPECT_FALSE(r.ads.b().IsReady("video"));
    r.Run(0.2);
    EXPECT_TRUE(r.ads.b().IsReady("video"));
    r.Fill("AdNetB", "video", "fail");
    r.Run(1.1);
    EXPECT_FALSE(r.ads.b().IsReady("video"));
    // The fail was set at frame 132, and the error follows one second, 60 frames, later.
    EXPECT_EQ(r.log.back(), "192 B error no fill for placement video");
    // The true passed to Initialize is recorded as the word test.
    EXPECT_EQ(r.ads.calls()[1].call + " " + r.ads.calls()[1].arg, "Initialize game test");
}

TEST(AdSandbox, TheSameCallsGiveTheSameEventsMadeOnTheWorker) {
    // Each call builds a whole new rig, so nothing but the sequence of calls can make the two logs
    // agree.
    auto once = [] {
        Rig r;
        r.SubscribeC();
        r.ads.c().Init("key", {AdNetCUnit::RewardedVideo});
        r.ads.c().Init("key", {AdNetCUnit::Interstitial});
        for (int i = 0; i < 40; ++i) {
            std::string error;
            // Latencies jump between 0 and 299 ms while a new load starts about every 150 ms, so
            // answers overlap and could arrive out of order if threads decided it.
            r.ads.SetLatency("AdNetC", (i * 37) % 300, error);
            r.ads.c().LoadInterstitial();
            if (i % 3 == 0) r.Fill("AdNetC", "interstitial", i % 2 ? "fail" : "ready");
            r.Run(0.05);
            if (r.ads.c().IsInterstitialReady()) r.ads.c().ShowInterstitial();
            r.Run(0.1);
        }
        // Leaves time for outstanding loads and shows to finish, so that both logs end at the same
        // point.
        r.Run(5);
        EXPECT_FALSE(r.offMain);
        // The events are produced on the worker thread but drained on the main one; both halves
        // are checked, along with offMain.
        EXPECT_GT(r.ads.worker().producedOnWorker(), 40);
        EXPECT_EQ(r.ads.worker().drainsOffMainThread(), 0);
        return r.log;
    };
    const std::vector<std::string> first = once();
    // Two empty logs would be equal as well, so the run must have produced a fair number of
    // events.
    EXPECT_GT(first.size(), 40u);
    EXPECT_EQ(first, once());
}

TEST(AdSandbox, SettingsAndCommandsRefuseWhatTheyDoNotKnow) {
    AdSandboxSettings s;
    std::string error;
    EXPECT_TRUE(AdSandboxSettings::Parse(
        nlohmann::json::parse(R"({"AdNetB": {"video": "fail", "latencyMs": 20}})"), s, error));
    EXPECT_EQ(s.fills["AdNetB/video"], AdFill::Fail);
    EXPECT_EQ(s.latencyMs["AdNetB"], 20);
    // A fill that the JSON does not mention reads as ready.
    EXPECT_EQ(s.fills["AdNetA/interstitial"], AdFill::Ready);
    // In turn: an unknown network, a kind that network A does not have, an unknown state, a
    // negative latency and a root that is not an object.
    for (const char* bad :
         {R"({"AdNetD": {}})", R"({"AdNetA": {"video": "ready"}})",
          R"({"AdNetA": {"rewarded": "maybe"}})", R"({"AdNetC": {"latencyMs": -1}})", R"([1])"}) {
        EXPECT_FALSE(AdSandboxSettings::Parse(nlohmann::json::parse(bad), s, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    Rig r;
    EXPECT_FALSE(r.ads.SetFill("AdNetX", "interstitial", "ready", error));
    // The word video is understood for network B but not for C.
    EXPECT_FALSE(r.ads.SetFill("AdNetC", "video", "ready", error));
    EXPECT_FALSE(r.ads.SetFill("AdNetA", "rewarded", "soon", error));
    EXPECT_FALSE(r.ads.SetLatency("AdNetA", -5, error));
}

}  // namespace
}  // namespace services
