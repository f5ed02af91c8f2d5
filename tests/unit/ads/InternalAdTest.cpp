/*
 * Checks the in-house advert popup: which picture it picks, what a tap on it opens and when its
 * close button appears. The tests replace the handler's pictures with numbered names, so the
 * sprite on screen tells which index was chosen. InternalAdsShowFromXML selects the mode, 0 for
 * the random cycle and 1 for the configured order. The positions in the rotation and in the order
 * are static and carry over from one showing to the next, so a test that needs a certain start
 * sets them itself.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "frontend/GameEnum.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/services/Services.h"
#include "platform/services/analytics/Analytics.h"
#include "platform/services/device/DeviceBridge.h"
#include "platform/services/settings/Settings.h"
#include "promo/InternalAdHandler.h"
#include "unit/ads/AdFixture.h"

namespace {

using game::InternalAdHandler;

class InternalAd : public AdFixture {
  protected:
    // N pictures named "p0".."pN-1", captions "c0"...
    InternalAdHandler* Handler(int n, int currentGameIndex = -1) {
        // This is the popup's own handler, not a new one: pictures and captions are replaced,
        // while showIndexList and the static positions stay as they were. The default index of -1
        // matches no picture, so none is skipped.
        InternalAdHandler* h = ads->internalAdPopup->GetComponent<InternalAdHandler>();
        h->internalAdSprites.clear();
        h->motivationsTextStr.clear();
        for (int i = 0; i < n; ++i) {
            h->internalAdSprites.push_back("p" + std::to_string(i));
            h->motivationsTextStr.push_back("c" + std::to_string(i));
        }
        h->currentGameIndex = currentGameIndex;
        return h;
    }
    // Shows the popup once and answers the picture index it shows.
    int Showing(InternalAdHandler* h) {
        ads->internalAdPopup->SetActive(true);
        // Sprite "p2" must come with caption "c2", and the answer is then 2. Closing the popup
        // lets the next call show it afresh.
        const std::string sprite = h->internalAd->sprite;
        EXPECT_EQ(h->motivationalText->text, "c" + sprite.substr(1));
        h->CloseAd();
        return std::stoi(sprite.substr(1));
    }
};

TEST_F(InternalAd, RandomModeShowsEveryPictureOnceACycleAndSkipsThisGame) {
    reader->InternalAdsShowFromXML = 0;
    InternalAdHandler* h = Handler(4);
    std::vector<int> shown;
    for (int i = 0; i < 5; ++i) shown.push_back(Showing(h));
    EXPECT_EQ(shown[0], 0);
    EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 4).size(), 4u);
    std::vector<int> firstFour(shown.begin(), shown.begin() + 4);
    std::sort(firstFour.begin(), firstFour.end());
    EXPECT_EQ(firstFour, (std::vector<int>{0, 1, 2, 3}));
    // The first cycle is used up after four showings; the fifth repeats the fourth's picture.
    EXPECT_EQ(shown[4], shown[3]);
    // This game's own picture never shows: a draw of it takes the next, past the last the first.
    for (int own : {2, 3}) {
        // Clears what earlier showings left behind, so that both values of own start from a new
        // cycle. With own = 3 the replacement has to wrap round to picture 0.
        InternalAdHandler::internalAdIndex = 0;
        h = Handler(4, own);
        h->showIndexList.clear();
        for (int i = 0; i < 60; ++i) EXPECT_NE(Showing(h), own) << "own " << own;
    }
}

TEST_F(InternalAd, ConfiguredOrderWalksTheListAndFallsBackToTheRotation) {
    reader->InternalAdsShowFromXML = 1;
    reader->internalAdsOrderData = {2, 0, 1, 1};
    InternalAdHandler* h = Handler(3);
    std::vector<int> shown;
    for (int i = 0; i < 5; ++i) shown.push_back(Showing(h));
    // The fifth showing is back at the first entry. The repeated 1 is shown twice, as the
    // configured order need not be free of duplicates.
    EXPECT_EQ(shown, (std::vector<int>{2, 0, 1, 1, 2}));
    // An entry naming no picture shows the rotation's picture and moves the rotation on.
    reader->internalAdsOrderData = {7, 7};
    // Both positions still stand where the five showings above left them.
    game::GameEnumsData::internalAdsOrder = 0;
    InternalAdHandler::internalAdIndex = 1;
    EXPECT_EQ(Showing(h), 1);
    EXPECT_EQ(Showing(h), 2);
    // The rotation went 1, 2 and wrapped to 0, there being three pictures.
    EXPECT_EQ(InternalAdHandler::internalAdIndex, 0);
    // Past the end of the list likewise.
    EXPECT_EQ(Showing(h), 0);
    // The order position counts on past the two entries, one step for each showing.
    EXPECT_EQ(game::GameEnumsData::internalAdsOrder, 3);
}

TEST_F(InternalAd, ATapOpensTheProductOfTheTableAndAnIndexWithoutARowOnlyCounts) {
    reader->InternalAdsShowFromXML = 1;
    InternalAdHandler* h = Handler(16);
    const auto& settings = services::Services::settings();
    const std::size_t openedBefore = services::Services::device().opened().size();
    // Set directly, so the tap needs no showing first. Index 11 leads to prefix 1 and package 16:
    // the picture index is not the package index.
    h->currentXmlIndex = 11;
    h->AdClick();
    ASSERT_EQ(services::Services::device().opened().size(), openedBefore + 1);
    const std::string url = services::Services::device().opened().back().url;
    EXPECT_NE(url.find(settings.publisherPrefixes[1] + "." + settings.packageIds[16]),
              std::string::npos)
        << url;
    EXPECT_EQ(services::Services::analytics().sent().back().names[0], "My_InternalAdClicked11");
    h->currentXmlIndex = 15;
    h->AdClick();
    // Still one more than at the start: this tap opened nothing, yet its event was sent.
    EXPECT_EQ(services::Services::device().opened().size(), openedBefore + 1);
    EXPECT_EQ(services::Services::analytics().sent().back().names[0], "My_InternalAdClicked15");
    EXPECT_EQ(services::Services::analytics().sent().back().status,
              services::ProgressionStatus::Complete);
}

TEST_F(InternalAd, TheCloseButtonGrowsTwoSecondsAfterThePopup) {
    InternalAdHandler* h = Handler(4);
    ads->internalAdPopup->SetActive(true);
    Seconds(0.5);
    EXPECT_NEAR(ads->internalAdPopup->transform.localScale.x, 1, 1e-4);
    Seconds(1.45);
    // 1.95 s after the popup opened the button has not begun to grow; it is growing at 2.25 s and
    // has full size by 2.55 s.
    EXPECT_EQ(h->closeBtn->transform.localScale.x, 0);
    Seconds(0.3);
    EXPECT_GT(h->closeBtn->transform.localScale.x, 0);
    Seconds(0.3);
    EXPECT_NEAR(h->closeBtn->transform.localScale.x, 1, 1e-4);
}

}  // namespace
