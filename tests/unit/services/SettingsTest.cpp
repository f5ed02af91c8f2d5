/*
 * Reads settings from JSON files and checks the values, the defaults and the refusals. The shipped
 * file is read in place, while made-up texts go through a helper that writes them to a temporary
 * folder first. Reading gives either settings or an empty result with a text that names the field
 * at fault.
 */
#include "platform/services/settings/Settings.h"

#include <gtest/gtest.h>

#include "unit/services/StoreTestSupport.h"

namespace services {
namespace {

using storetest::TempDir;
using storetest::WriteFile;

// The file goes away with dir on return; the settings have been read by then. The content folder
// is just a name here, with a space in it to show the escaping.
std::optional<Settings> Read(const std::string& text, std::string& error) {
    TempDir dir;
    WriteFile(dir.path() / "s.json", text);
    return ReadSettings(dir.path() / "s.json", "/content dir", error);
}

TEST(SettingsTest, ShippedSettingsReadAndBuildTheStoreLinks) {
    std::string error;
    auto s = ReadSettings(TEST_CONTENT_DIR "/settings.json", TEST_CONTENT_DIR, error);
    ASSERT_TRUE(s) << error;
    // rfind with position 0 can match at the very start only, so this checks how the link begins.
    EXPECT_EQ(s->XMLLink.rfind("file:///", 0), 0u) << s->XMLLink;
    EXPECT_NE(s->XMLLink.find("/config/AdsetupXML.xml"), std::string::npos);
    EXPECT_EQ(s->gameXmlName, "AdsetupXML.xml");
    EXPECT_EQ(s->packageIds.size(), 19u);
    ASSERT_EQ(s->internalAdProducts.size(), 15u);
    EXPECT_EQ(s->internalAdProducts[11].prefix, 1);
    EXPECT_EQ(s->GameLink(), "https://store.example.com/details?id=com.example.slipstream");
    EXPECT_EQ(s->ProductLink(16, 1),
              "https://store.example.com/details?id=com.example.tunnelworks.arcade.busparking");
    // With 19 package ids the last index is 18, so 19 gives an empty link, and so does 2 as the
    // second argument.
    EXPECT_EQ(s->ProductLink(19, 0), "");
    EXPECT_EQ(s->ProductLink(0, 2), "");
}

TEST(SettingsTest, MissingFieldsKeepDefaultsAndRelativeLinksBecomeEscapedFileAddresses) {
    std::string error;
    auto s = Read(R"({"XMLLink": "config/a b.xml", "menuAdDelay": 2})", error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->XMLLink, "file:///content%20dir/config/a%20b.xml");
    EXPECT_FLOAT_EQ(s->menuAdDelay, 2);
    // None of these fields is in the text above, so their defaults must come through beside the
    // values that were read.
    EXPECT_EQ(s->AdtoAdDelay, 30);
    EXPECT_EQ(s->documentLimitBytes, 256 * 1024);
    EXPECT_DOUBLE_EQ(s->totalTimeoutSeconds, 20);
    s = Read(R"({"XMLLink": "http://config.example.com/a.xml"})", error);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->XMLLink, "http://config.example.com/a.xml");
}

TEST(SettingsTest, BadFilesAreRefusedNamingTheField) {
    struct Case {
        const char* text;
        const char* says;
    };
    // In the last case the list holds one package id, so index 1 is already past its end: the
    // product is checked against the ids of the same file.
    for (const Case& c : {
             Case{"not json", "is not JSON"},
             Case{"[1, 2]", "one JSON object"},
             Case{R"({"XMLLink": 3})", "XMLLink must be a text"},
             Case{R"({"AdtoAdDelay": 1.5})", "AdtoAdDelay must be a whole number"},
             Case{R"({"menuAdDelay": -1})", "menuAdDelay must be from"},
             Case{R"({"isTestingIds": "yes"})", "isTestingIds must be true or false"},
             Case{R"({"sisterGameUrls": ["a"]})", "sisterGameUrls must be a list of 2"},
             Case{R"({"gameXmlName": "../x.xml"})", "gameXmlName must be a plain file name"},
             Case{R"({"packageIds": ["a"], "internalAdProducts": [{"product": 1}]})",
                  "product must be from"},
         }) {
        std::string error;
        EXPECT_FALSE(Read(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
    }
    std::string error;
    // A file that cannot be read has its own message, apart from that for bad JSON.
    EXPECT_FALSE(ReadSettings("/nonexistent/settings.json", "/", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace services
