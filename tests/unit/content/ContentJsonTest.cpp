#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "scenes/content/Content.h"

namespace scenes {
namespace {

std::string Nested(int depth, const std::string& inside = "1") {
    return std::string(static_cast<std::size_t>(depth), '[') + inside +
           std::string(static_cast<std::size_t>(depth), ']');
}

// Nesting is capped at 32 whatever way the text is read; brackets in strings do not count.
TEST(ContentJson, NestingIsCappedAtItsDepthAndBracketsInStringsDoNotCount) {
    struct Case {
        const char* what;
        std::string text;
        const char* error;  // part of the message, or null for a document that parses
    };
    const std::string deep32 = Nested(32);
    const Case cases[] = {
        {"32 deep", deep32, nullptr},
        {"33 deep", Nested(33), "nested deeper than 32 levels"},
        {"33 deep in an object", "{\"a\": " + Nested(32) + "}", "nested deeper than 32 levels"},
        {"brackets in a string", "{\"a\": \"" + std::string(40, '[') + "\"}", nullptr},
        {"a string ending in a backslash", "[\"\\\\\", " + deep32 + "]",
         "nested deeper than 32 levels"},
        {"unbalanced", "[1}", "not valid JSON"},
        {"a number out of range", "{\"length\": 1e400}", "field \"length\": number 1e400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            const nlohmann::json doc = Content::ParseJson(c.text, "x.json");
            EXPECT_EQ(c.error, nullptr);
            EXPECT_EQ(doc, nlohmann::json::parse(c.text));
        } catch (const ContentError& e) {
            ASSERT_NE(c.error, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).rfind("x.json: ", 0), 0u) << e.what();
        }
    }
}

TEST(ContentJson, AFileIsReadWholeAndAMissingOneIsNamed) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("content-json-" + std::to_string(getpid()));
    std::filesystem::create_directories(root);
    const std::filesystem::path before = Content::root();
    Content::SetRoot(root);
    nlohmann::json big = nlohmann::json::array();
    for (int i = 0; i < 20000; ++i) big.push_back({{"z", i}, {"kind", "block"}});
    std::ofstream(root / "big.json") << big.dump();
    EXPECT_EQ(Content::LoadJson("big.json"), big);
    try {
        Content::LoadJson("gone.json");
        ADD_FAILURE() << "a missing file was read";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("gone.json: is missing"), std::string::npos);
    }
    Content::SetRoot(before);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace scenes
