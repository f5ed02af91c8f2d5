/*
 * Runs the Startup scene against a sandboxed HTTP service and checks what the promo reader does
 * with good, foreign and broken documents. The fixture first points the data folder and the
 * configuration link at places of its own; Start then serves a body, loads the scene and returns
 * the reader. The data folder is shared static state, so whoever sets it must also reset it. The
 * last test exercises DataFiles without any scene.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../frontend/FrontendFixture.h"
#include "platform/services/files/DataFiles.h"
#include "promo/BriskoXMLReader.h"

namespace {

using game::AdScript;
using game::BriskoXMLReader;

// The same text is served, set as the XMLLink and compared with the requested addresses, so the
// three must stay equal.
constexpr const char* kUrl = "http://config.test/AdsetupXML.xml";

// The real start-up scene, its configuration served by the sandbox, its cache in a folder of
// its own.
class ConfigStartupTest : public FrontendFixture {
  protected:
    void SetUp() override {
        // The base runs first because the lines below use its platform object.
        FrontendFixture::SetUp();
        // Process id and test name keep tests that run side by side out of each other's folders.
        folder = std::filesystem::temp_directory_path() /
                 ("slipstream-config-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        // The data folder lies one level down, so a file name starting with "../" would land in a
        // folder the test owns and can inspect.
        std::filesystem::create_directories(folder / "inner");
        services::DataFiles::SetFolder(folder / "inner");
        platform.settings.XMLLink = kUrl;
    }
    void TearDown() override {
        services::DataFiles::SetFolder({});
        std::filesystem::remove_all(folder);
        FrontendFixture::TearDown();
    }
    BriskoXMLReader& Start(const std::string& body) {
        // The answer has to be in place before the scene loads, since the scene asks for it as it
        // starts. The frames after that give the reply time to arrive, and the scene must have set
        // mee by the time it is dereferenced.
        platform.http.Serve(kUrl, {200, body, "", 2});
        world->LoadSceneNow("Startup");
        Frames(2);
        return *BriskoXMLReader::mee;
    }
    std::filesystem::path folder;
};

TEST_F(ConfigStartupTest, RateAndSharePromptsFollowTheFirstThreeListedLevels) {
    BriskoXMLReader& reader = Start("<BriskoGames/>");
    // The served document carries no levels, so the lists are set by hand. Level 10 stands fourth
    // in RateData and first in ShareData: it must bring the share prompt and not the rate prompt,
    // which shows that the fourth rate level is not used.
    reader.RateData = {3, 8, 15, 10};
    reader.ShareData = {10};
    AdScript& ads = *AdScript::_instance;
    struct Case {
        int level;
        bool rate, share;
    } cases[] = {{3, true, false},  {8, true, false},  {15, true, false},
                 {10, false, true}, {4, false, false}, {-3, false, false}};
    for (const Case& c : cases) {
        // A prompt scheduled by the previous level would still be pending and be counted for this
        // one.
        ads.CancelInvoke();
        reader.CheckRateSharePopUp(c.level);
        EXPECT_EQ(ads.IsInvoking(&AdScript::ShowRatePopup), c.rate) << c.level;
        EXPECT_EQ(ads.IsInvoking(&AdScript::ShowSharePopup), c.share) << c.level;
    }
    ads.CancelInvoke();
    // Levels 3 and 10 both scheduled a prompt above; offline they must schedule nothing.
    platform.connectivity.SetOffline(true);
    reader.CheckRateSharePopUp(3);
    reader.CheckRateSharePopUp(10);
    EXPECT_FALSE(ads.IsInvoking());
}

TEST_F(ConfigStartupTest, ADocumentOfAnotherKindChangesNothingAndFetchesNoPicture) {
    // The three bodies are well-formed XML with another root, text that is no XML, and the right
    // root cut off before its end.
    for (const char* body : {"<Other><AdId_Details MenuAdActive=\"1\"/></Other>", "{\"json\": 1}",
                             "<BriskoGames><AdId_Details MenuAdActive=\"1\""}) {
        SCOPED_TRACE(body);
        BriskoXMLReader& reader = Start(body);
        EXPECT_FALSE(reader.documentRead);
        EXPECT_EQ(reader.MenuAdActive, 0);
        for (const std::string& url : platform.http.requested()) EXPECT_EQ(url, kUrl);
        // The refused document must not hold up the start: a little over five seconds later the
        // main menu is there.
        Seconds(5.05);
        EXPECT_EQ(world->activeScene()->name(), "MainMenu");
        // Each body needs a fresh world and folder. The framework's own TearDown matches the SetUp
        // of the last turn, so the pairs stay balanced, and the reader reference is not used past
        // this point.
        TearDown();
        SetUp();
    }
}

TEST_F(ConfigStartupTest, ACacheNameThatLeavesTheDataFolderIsNeverWrittenYetTheValuesAreRead) {
    platform.settings.gameXmlName = "../AdsetupXML.xml";
    BriskoXMLReader& reader =
        Start("<BriskoGames><AdId_Details MenuAdActive=\"1\" LC_Delay=\"2.5\"/></BriskoGames>");
    EXPECT_TRUE(reader.documentRead);
    EXPECT_EQ(reader.MenuAdActive, 1);
    EXPECT_EQ(reader.LC_delay, 2.5f);
    // From inner, the name would resolve to this path. The next line also rules out a file left in
    // inner under some other name.
    EXPECT_FALSE(std::filesystem::exists(folder / "AdsetupXML.xml"));
    EXPECT_TRUE(std::filesystem::is_empty(folder / "inner"));
}

TEST(DataFiles, PlainNamesOnlyAndAWholeFileOrNone) {
    for (const char* bad :
         {"", ".", "..", "../x", "a/b", "/etc/passwd", ".hidden", "a\\b", "tab\there"}) {
        EXPECT_FALSE(services::DataFiles::IsPlainName(bad)) << bad;
    }
    EXPECT_TRUE(services::DataFiles::IsPlainName("AdsetupXML.xml"));

    // This test has no fixture, so it makes, sets and removes its folder itself.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("slipstream-datafiles-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    services::DataFiles::SetFolder(dir);
    std::string error;
    ASSERT_TRUE(services::DataFiles::Write("doc.xml", "first", error)) << error;
    // The second text replaces the first entirely, with nothing appended or left over.
    ASSERT_TRUE(services::DataFiles::Write("doc.xml", "second, longer", error)) << error;
    EXPECT_EQ(services::DataFiles::Read("doc.xml", error), "second, longer");
    EXPECT_FALSE(services::DataFiles::Write("../doc.xml", "x", error));
    EXPECT_NE(error.find("not a plain file name"), std::string::npos);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);  // no temporary
    // The folder can still be listed and entered, but no entry can be created or renamed in it. A
    // Write that went over the existing file in place would not be stopped by this.
    std::filesystem::permissions(
        dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Root is not bound by permission bits, so the refusal can only be expected for other users.
    if (::geteuid() != 0) {
        EXPECT_FALSE(services::DataFiles::Write("doc.xml", "third", error));
        EXPECT_EQ(services::DataFiles::Read("doc.xml", error), "second, longer");
    }
    // Files cannot be deleted from a folder without write permission, so it is given back before
    // remove_all.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    services::DataFiles::SetFolder({});
    std::filesystem::remove_all(dir);
}

}  // namespace
