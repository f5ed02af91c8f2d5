#include <string>
#include <vector>

#include "frontend/GameEnum.h"
#include "platform/services/ads/AdNetA.h"
#include "unit/ads/AdFixture.h"

namespace {

using game::AdScript;

int CallsNamed(const services::AdSandbox& s, const std::string& call, std::size_t from = 0) {
    int n = 0;
    for (std::size_t i = from; i < s.calls().size(); ++i) n += s.calls()[i].call == call;
    return n;
}

class InterstitialTrees : public AdFixture {};

// Each row sets the networks up so that the tree decides one way: whether an AdNetA object
// exists and has loaded, which of AdNetB and AdNetC have an advert ready, the flag, and the
// in-house switch. `shows` is the network put up at once, or the in-house popup after its
// delay, or nothing.
TEST_F(InterstitialTrees, EachTreeWalksItsFallbacksInOrder) {
    enum Object { None, Loaded, Failed };
    struct Row {
        const char* tree;
        Object a;
        bool b, c, flag;
        int internal;
        std::string shows;  // "AdNetA", "AdNetB", "AdNetC", "internal@D" or ""
    };
    const std::vector<Row> rows = {
        {"A", Loaded, true, false, false, 1, "AdNetA"},
        {"A", Loaded, false, false, false, 1, "AdNetA"},
        {"A", Failed, true, true, false, 1, "AdNetB"},
        {"A", Failed, false, true, false, 1, "internal@1"},
        {"A", Failed, false, false, false, 0, ""},
        {"A", None, true, true, false, 1, "AdNetB"},
        {"A", None, false, true, false, 1, "AdNetC"},
        {"A", None, false, false, false, 1, "internal@2"},
        {"B", Loaded, true, true, false, 1, "AdNetB"},
        {"B", Loaded, false, true, false, 1, "AdNetC"},
        {"B", Loaded, false, false, false, 1, "internal@0"},
        {"C", Loaded, true, true, false, 1, "AdNetC"},
        {"C", Loaded, true, true, true, 1, "AdNetA"},
        {"C", Failed, true, false, false, 1, "AdNetB"},
        {"C", Failed, false, true, true, 1, "internal@1"},
        {"C", None, true, false, false, 1, "internal@1"},
        {"I", Loaded, true, true, false, 1, "internal@1"},
        {"I", Loaded, true, true, false, 0, "AdNetA"},
        {"I", Failed, true, true, false, 0, "AdNetB"},
        {"I", None, false, true, false, 0, ""},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE("row " + std::to_string(i) + ": " + r.tree + "-first, expects " + r.shows);
        if (i > 0) {
            TearDown();
            SetUp();
        }
        reader->internalAdsActive = r.internal;
        if (r.a != None) {
            Fill("AdNetA", "interstitial", r.a == Loaded ? "ready" : "fail");
            ads->RequestInterstitialAds();
        }
        if (r.c) ads->LoadAdNetCAd();
        if (!r.b) Fill("AdNetB", "video", "empty");
        Seconds(1.2);
        ASSERT_EQ(ads->interstitial && ads->interstitial->IsLoaded(), r.a == Loaded);
        AdScript::shownAdNetCAlterToAdNetB = r.flag;
        const std::size_t shownBefore = sandbox().shown().size();
        const std::size_t callsBefore = sandbox().calls().size();
        const std::string tree = r.tree;
        if (tree == "A") ads->Priority_AdNetA();
        if (tree == "B") ads->Priority_AdNetB();
        if (tree == "C") ads->Priority_AdNetCAds();
        if (tree == "I") ads->Priority_InternalAds();

        if (r.shows.rfind("internal@", 0) == 0) {
            const double delay = std::stod(r.shows.substr(9));
            EXPECT_EQ(ShownSince(shownBefore), "");
            if (delay > 0) {
                Seconds(delay - 0.1);
                EXPECT_FALSE(InternalShown());
                Seconds(0.15);
            } else {
                Frames(1);
            }
            EXPECT_TRUE(InternalShown());
        } else {
            EXPECT_EQ(ShownSince(shownBefore), r.shows);
            Seconds(3);
            EXPECT_FALSE(InternalShown());
        }
        // What the trees do besides: AdNetA shown with AdNetB not ready asks AdNetC to load;
        // AdNetC shown in AdNetB's place raises the flag and asks AdNetA for more.
        if (tree == "A" && r.a == Loaded) {
            EXPECT_EQ(CallsNamed(sandbox(), "LoadInterstitial", callsBefore), r.b ? 0 : 1);
        }
        if (tree == "A" && r.a == None) {
            EXPECT_EQ(CallsNamed(sandbox(), "LoadInterstitial", callsBefore),
                      r.shows == "internal@2" ? 1 : 0);
        }
        if (tree == "B") {
            EXPECT_EQ(AdScript::shownAdNetCAlterToAdNetB, r.shows == "AdNetC");
        }
        if (tree == "C") {
            EXPECT_FALSE(AdScript::shownAdNetCAlterToAdNetB);
        }
    }
}

// AdNetB first with only AdNetC ready shows AdNetC; the next AdNetC-first decision passes AdNetC
// over once though it is ready, and the one after that may use it again.
TEST_F(InterstitialTrees, AdNetCShownForAdNetBIsPassedOverOnce) {
    reader->adsOrderData = {1, 2, 2, 2};
    reader->internalAdsActive = 1;
    ads->showAdFrom_Index = 0;
    Fill("AdNetB", "video", "empty");
    Fill("AdNetA", "interstitial", "ready");
    ads->RequestInterstitialAds();
    ads->LoadAdNetCAd();
    Seconds(1.2);
    std::vector<std::string> shown;
    for (int decision = 0; decision < 3; ++decision) {
        ads->adNetATimer = 1;
        const std::size_t before = sandbox().shown().size();
        AdScript::isAdNetCAdLoaded = false;
        ads->LoadAdNetCAd();  // AdNetC ready again at every decision
        Seconds(1.2);
        ads->ShowAd();
        shown.push_back(ShownSince(before));
        Seconds(3);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"AdNetC", "AdNetA", "AdNetC"}));
    EXPECT_FALSE(AdScript::shownAdNetCAlterToAdNetB);
}

TEST_F(InterstitialTrees, DelaysFollowTheAdToAdDelay) {
    ads->AdtoAdDelay = 25;
    Fill("AdNetB", "video", "empty");
    Seconds(0.1);
    // AdNetA-first with no object: a request after the long delay, 25 / 1.4 s.
    std::size_t from = sandbox().calls().size();
    ads->Priority_AdNetA();
    Seconds(17.8);
    EXPECT_EQ(CallsNamed(sandbox(), "CreateInterstitial", from), 0);
    Seconds(0.2);
    EXPECT_EQ(CallsNamed(sandbox(), "CreateInterstitial", from), 1);
    Seconds(1.2);
    ASSERT_TRUE(ads->interstitial->IsLoaded());
    // AdNetA shown with AdNetB not ready: an AdNetC load now and one after the half delay,
    // 12 s, which does nothing while the first is outstanding.
    AdScript::isAdNetCAdLoaded = false;
    from = sandbox().calls().size();
    ads->Priority_AdNetA();
    EXPECT_EQ(CallsNamed(sandbox(), "LoadInterstitial", from), 1);
    // The advert holds the game for its two seconds: the delays run on game time.
    Seconds(2);
    AdScript::isAdNetCAdLoaded = false;  // as if that load had been shown meanwhile
    Seconds(11.8);
    EXPECT_EQ(CallsNamed(sandbox(), "LoadInterstitial", from), 1);
    Seconds(0.3);
    EXPECT_EQ(CallsNamed(sandbox(), "LoadInterstitial", from), 2);
}

TEST_F(InterstitialTrees, FailedLoadsAndTheReleaseNoLongerDropANetwork) {
    // A failed AdNetA load frees the next request; a failed AdNetC load the next load.
    Fill("AdNetA", "interstitial", "fail");
    Fill("AdNetC", "interstitial", "fail");
    ads->RequestInterstitialAds();
    ads->LoadAdNetCAd();
    Seconds(1.2);
    EXPECT_FALSE(AdScript::isAdNetAInterstitialAdLoaded);
    EXPECT_FALSE(AdScript::isAdNetCAdLoaded);
    // The release ten seconds after a show takes the object that was shown, never the newer
    // request made in between.
    Fill("AdNetA", "interstitial", "ready");
    ads->RequestInterstitialAds();
    Seconds(1.2);
    auto shown = ads->interstitial;
    ads->ShowAdNetAAdd();
    Seconds(2 + 3);  // the advert's two seconds hold the game
    ads->RequestInterstitialAds();
    auto fresh = ads->interstitial;
    ASSERT_NE(fresh, shown);
    Seconds(7.1);
    EXPECT_TRUE(fresh->IsLoaded());
    EXPECT_FALSE(shown->IsLoaded());
    std::vector<std::string> destroyed;
    for (const auto& c : sandbox().calls()) {
        if (c.call == "Destroy") destroyed.push_back(c.arg);
    }
    EXPECT_EQ(destroyed, std::vector<std::string>{"#2"});
}

}  // namespace
