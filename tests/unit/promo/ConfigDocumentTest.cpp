/*
 * Pins down how the promo settings are read from text to fields. The value parsers return an empty
 * optional for text they cannot take whole. ConfigDocument::Load accepts or refuses a document as
 * a unit and gives its reason in an error string. BriskoXMLReader::ReadValues then copies values
 * field by field, so one bad attribute costs only its own field, which keeps what it held before.
 * A test therefore loads a document first and hands it to a reader after that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "promo/BriskoXMLReader.h"
#include "promo/ConfigDocument.h"

namespace {

using game::BriskoXMLReader;
using game::ConfigDocument;

// The range is tested on both sides of its edges: 2147483647 is taken, while 2147483648 gives no
// value instead of wrapping. Spaces around the number are dropped, so " 3 " gives 3, but a space
// inside, as in "1 2", refuses the text.
TEST(ConfigValues, IntegersAreWholeSignedDecimalsWithin32Bits) {
    struct Case {
        const char* text;
        // Empty means that the text must be refused, which differs from a parsed 0.
        std::optional<int> want;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"-7", -7},
        {"+7", 7},
        {" 3 ", 3},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", {}},
        {"1.0", {}},
        {"1e3", {}},
        {"0x10", {}},
        {"", {}},
        {"+", {}},
        {"+-1", {}},
        {"12abc", {}},
        {"1 2", {}},
        {"nan", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(game::ParseConfigInteger(c.text), c.want) << c.text;
}

// A number may lack its point or its leading zero, but exponents, decimal commas and the words for
// infinity are refused. The last case has more than forty digits, beyond the largest float of
// about 3.4e38, so it must be refused and not become infinity.
TEST(ConfigValues, NumbersAreFiniteDecimalsWithAPoint) {
    struct Case {
        const char* text;
        std::optional<float> want;
    } cases[] = {
        {"1.5", 1.5f},
        {"-0.25", -0.25f},
        {"3", 3.0f},
        {"+2.5", 2.5f},
        {".5", 0.5f},
        {"1,5", {}},
        {"NaN", {}},
        {"nan", {}},
        {"inf", {}},
        {"-Infinity", {}},
        {"1e2", {}},
        {"", {}},
        {"1.5s", {}},
        {"--1", {}},
        {"1000000000000000000000000000000000000000000000.0", {}},
    };
    // The comparison is exact, which works because the fractions used here are halves and quarters
    // that a binary float holds without rounding.
    for (const Case& c : cases) EXPECT_EQ(game::ParseConfigNumber(c.text), c.want) << c.text;
}

TEST(ConfigValues, ListsSplitAtUnderscoresAndRefuseAnyBadPiece) {
    EXPECT_EQ(game::ParseNumberList("2_0_1_3"), (std::vector<float>{2, 0, 1, 3}));
    EXPECT_EQ(game::ParseIntegerList("4_0_2"), (std::vector<int>{4, 0, 2}));
    EXPECT_EQ(game::ParseNumberList("7"), (std::vector<float>{7}));
    EXPECT_EQ(game::ParseNumberList("1.5_2"), (std::vector<float>{1.5f, 2}));
    // An empty piece at the start, middle or end refuses the whole list. "1_ 2" is refused too,
    // although a single integer may have spaces around it.
    for (const char* bad : {"", "_", "1__2", "1_", "_1", "1_x_2", "1_nan", "1_ 2", "1-2"}) {
        EXPECT_FALSE(game::ParseNumberList(bad)) << bad;
        EXPECT_FALSE(game::ParseIntegerList(bad)) << bad;
    }
    EXPECT_FALSE(game::ParseIntegerList("1_2.5"));
}

TEST(ConfigDocumentLoad, RefusesWhatIsNotADocumentOfTheGame) {
    ConfigDocument doc;
    std::string error;
    for (const char* bad :
         {"", "not xml at all", "<BriskoGames><MenuAd></BriskoGames>",
          "<Other><MenuAd MenuAdImageurl=\"a.png\"/></Other>", "<?xml version=\"1.0\"?>"}) {
        // The message of the previous turn would otherwise satisfy the check that this refusal
        // gives one.
        error.clear();
        EXPECT_FALSE(doc.Load(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    // A root without children is a valid document, and the same object can load it after five
    // refusals.
    EXPECT_TRUE(doc.Load("<BriskoGames/>", error));
}

// A reader that already holds values, as after an earlier document.
BriskoXMLReader Holding() {
    BriskoXMLReader r;
    r.MenuAdActive = 1;
    r.LC_delay = 2;
    r.LF_Delay = 3;
    r.moreGamesIconsActive = 1;
    r.AdsOrderValue = "0_1_2_3";
    // Text and list agree here, so a refused AdsOrderValue can be seen to leave both untouched.
    r.adsOrderData = {0, 1, 2, 3};
    r.RateDescriptionText = "earlier";
    return r;
}

TEST(ConfigDocumentRead, ReadsTheFieldsItCanAndKeepsTheRest) {
    ConfigDocument doc;
    std::string error;
    // Load succeeds although some values are junk: it judges the document's form, and ReadValues
    // judges each value.
    ASSERT_TRUE(doc.Load(R"(<BriskoGames>
        <AdId_Details MenuAdActive="0" LC_Delay="NaN" LF_Delay="4.5" MoreGameIconsActive="junk"/>
        <AdId_Details MenuAdActive="1" LF_Delay="9"/>
        <AdsOrder AdsOrderValue="2_0_x_3"/>
        <InternalAdsOrder InternalAdsOrderValue="4_0_2"/>
        <RewardedAdsOrder RewardedAdsOrderValue="2_0_1_3"/>
        <ShareUs ShareLevelNum="10_30_40"/>
        <Unknown Thing="1"/>
    </BriskoGames>)",
                         error))
        << error;
    BriskoXMLReader r = Holding();
    r.ReadValues(doc);
    EXPECT_EQ(r.MenuAdActive, 0);  // the first element of a name counts
    EXPECT_EQ(r.LC_delay, 2);      // NaN refused
    // LF_Delay is read although LC_Delay in the same element was refused, and the 9 of the second
    // element is ignored.
    EXPECT_EQ(r.LF_Delay, 4.5f);
    EXPECT_EQ(r.moreGamesIconsActive, 1);   // junk refused
    EXPECT_EQ(r.AdsOrderValue, "0_1_2_3");  // a bad piece refuses the list, text and all
    EXPECT_EQ(r.adsOrderData, (std::vector<float>{0, 1, 2, 3}));
    EXPECT_EQ(r.internalAdsOrderValue, "4_0_2");
    EXPECT_EQ(r.internalAdsOrderData, (std::vector<int>{4, 0, 2}));
    EXPECT_EQ(r.RewardedAdsOrderValue, "2_0_1_3");
    EXPECT_EQ(r.rewardedAdsOrderData, (std::vector<float>{2, 0, 1, 3}));
    EXPECT_EQ(r.ShareData, (std::vector<float>{10, 30, 40}));
    EXPECT_EQ(r.RateDescriptionText, "earlier");  // element missing
    // Holding leaves RateData empty and the document has no RateUs element, so nothing may fill
    // it.
    EXPECT_TRUE(r.RateData.empty());
}

TEST(ConfigDocumentRead, TextsAreTakenUnchanged) {
    ConfigDocument doc;
    std::string error;
    ASSERT_TRUE(doc.Load(
        "<BriskoGames><RateUs RateDescription=\"  Rate &amp; win  \" RateLevelNum=\"3_8_15\"/>"
        "<ShowAdFrom showAdFromIndex=\"abc\"/></BriskoGames>",
        error));
    BriskoXMLReader r;
    r.ReadValues(doc);
    // The XML entity is decoded to a plain ampersand, while the two spaces at each end stay,
    // unlike those around a number.
    EXPECT_EQ(r.RateDescriptionText, "  Rate & win  ");
    EXPECT_EQ(r.RateLevelNum, "3_8_15");
    EXPECT_EQ(r.RateData, (std::vector<float>{3, 8, 15}));
    EXPECT_EQ(r.showAdFromIndex, "abc");  // a text: the ad manager converts it
}

}  // namespace
