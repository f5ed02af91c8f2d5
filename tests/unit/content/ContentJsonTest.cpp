/*
 * Checks that JSON content is read under a fixed nesting limit and that the quick reader either
 * agrees with nlohmann::json or declines the text. ParseJson is judged by the ContentError it
 * throws, ReadPlainJson by an optional that is empty when it declines. Agreement is measured on
 * dump() text against a fresh library parse, first for hand-written texts and then for the JSON
 * files under TEST_CONTENT_DIR. The last test moves the global content root to a temporary folder
 * and puts it back at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "scenes/content/Content.h"
#include "scenes/content/PlainJson.h"

namespace scenes {
namespace {

// Nested(2) gives "[[1]]"; brackets inside `inside` would add to the depth.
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
    // Used once more behind a string and inside another array, which makes 33 levels. That string
    // holds an escaped backslash, so the quote after it closes the string; a scan that took the
    // quote as escaped would think the brackets were still text and miss the depth.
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
            // Reached when nothing was thrown, so a case that expects an error fails here instead
            // of passing unnoticed.
            EXPECT_EQ(c.error, nullptr);
            EXPECT_EQ(doc, nlohmann::json::parse(c.text));
        } catch (const ContentError& e) {
            // Stops before a null pointer reaches find(), which needs a real string.
            ASSERT_NE(c.error, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            // With start position 0, rfind can match only at the beginning, so the message must
            // open with the file name that was passed in.
            EXPECT_EQ(std::string(e.what()).rfind("x.json: ", 0), 0u) << e.what();
        }
    }
}

// The quick reader makes exactly the library's document (types included: the dumps differ
// between 1, 1.0 and -1 where == does not), or leaves the text to the library.
TEST(ContentJson, TheQuickReaderMakesTheLibrarysDocumentOrLeavesTheText) {
    // The numbers sit on the limits: the largest unsigned and the lowest signed 64-bit integer,
    // the smallest subnormal and the largest finite double. The second text repeats a key, where
    // the library keeps the last value.
    const std::string taken[] = {
        R"({"b": 1, "a": [1, -1, 1.0, -0, -0.0, 0.5e3, 1E-2, 18446744073709551615,
            -9223372036854775808, 4.9e-324, 1.7976931348623157e308], "c": {}, "d": []})",
        R"({"k": 1, "k": "second", "t": true, "f": false, "n": null})",
        R"(  ["", "\"\\\/\b\f\n\r\t", "é ✓ 𝄞", " \\"]  )",
        Nested(32),
    };
    for (const std::string& text : taken) {
        SCOPED_TRACE(text);
        const auto quick = ReadPlainJson(text, Content::kMaxDepth);
        ASSERT_TRUE(quick.has_value());
        EXPECT_EQ(quick->dump(), nlohmann::json::parse(text).dump());
    }
    // Being listed here does not mean a text is bad JSON: the escaped letter and the integers one
    // past the 64-bit limits are valid, and declining them is enough because the library can still
    // read them.
    const std::string left[] = {
        "",
        "[1,]",
        "{\"a\" 1}",
        "[1] 2",
        "01",
        "1.",
        "-",
        "+1",
        ".5",
        "[\"\\u00e9\"]",
        "18446744073709551616",
        "-9223372036854775809",
        "1e400",
        "1e-400",
        "\"\x01\"",
        "\"\xc0\xaf\"",      // overlong
        "\"\xed\xa0\x80\"",  // a surrogate
        "\"\xf4\x90\x80\x80\"",
        "\"\xe2\x9c\"",
        "\xef\xbb\xbf{}",  // a byte-order mark
        "[1 /* a comment */]",
        "nul",
        Nested(33),
    };
    for (const std::string& text : left) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ReadPlainJson(text, Content::kMaxDepth).has_value());
    }
}

// Every shipped content file reads the same both ways.
TEST(ContentJson, EveryContentFileReadsAsTheLibraryReadsIt) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TEST_CONTENT_DIR)) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses stop the compiler from taking this line for a function
        // declaration.
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        const auto quick = ReadPlainJson(text, Content::kMaxDepth);
        ASSERT_TRUE(quick.has_value());
        EXPECT_EQ(quick->dump(), nlohmann::json::parse(text).dump());
        ++files;
    }
    // Without a minimum, a folder holding no JSON would pass with nothing compared.
    EXPECT_GT(files, 30);
}

TEST(ContentJson, AFileIsReadWholeAndAMissingOneIsNamed) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("content-json-" + std::to_string(getpid()));
    std::filesystem::create_directories(root);
    // The root is shared by the whole process, so the old one is kept for the end of the test.
    const std::filesystem::path before = Content::root();
    Content::SetRoot(root);
    nlohmann::json big = nlohmann::json::array();
    // Makes about half a megabyte of text, so a read that stopped early would not give an equal
    // document.
    for (int i = 0; i < 20000; ++i) big.push_back({{"z", i}, {"kind", "block"}});
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadJson opens it.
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
