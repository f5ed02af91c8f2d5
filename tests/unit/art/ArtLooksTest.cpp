/*
 * Checks how colours are read from text and how a Look picks a value from several sources.
 * LoadDefaultLooks fills defaults that are shared by the whole program, and DefaultLooks and Look
 * read from them afterwards. A test that loads its own file must therefore put the shipped one
 * back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "art/Art.h"
#include "art/Look.h"

namespace art {
namespace {

// The path starts from this source file, so it does not name the folder the tests are run from.
const std::string kShippedDefaults =
    (std::filesystem::path(__FILE__).parent_path() / "../../../content/art/defaults.json").string();

TEST(ArtColor, Parses_rgb_and_rgba_hex_and_falls_back_on_anything_else) {
    const engine::Color fallback{0.1f, 0.2f, 0.3f, 0.4f};
    const engine::Color orange = ParseColor("#ff8000", fallback);
    EXPECT_FLOAT_EQ(orange.r, 1.0f);
    // The digits 80 are 128 in decimal, so green is 128 / 255, about 0.502. With six digits alpha
    // is 1; with eight the last pair sets it, and 40 gives 64 / 255.
    EXPECT_NEAR(orange.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(orange.b, 0.0f);
    EXPECT_FLOAT_EQ(orange.a, 1.0f);
    EXPECT_NEAR(ParseColor("#FF800040", fallback).a, 64.0f / 255.0f, 1e-6f);
    for (const char* bad : {"", "#", "ff8000", "#ff800", "#ff80000", "#gg0000", "#ff8000 ",
                            " #ff8000", "#ff8000ff00", "red", "#-f8000"}) {
        EXPECT_EQ(ParseColor(bad, fallback), fallback) << '"' << bad << '"';
    }
}

// Every string in the shipped file that looks like a colour must parse as one.
void ExpectColoursParse(const nlohmann::json& node, const std::string& where) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) ExpectColoursParse(value, where + "/" + key);
    } else if (node.is_string() && node.get<std::string>().starts_with("#")) {
        // Two hex digits cannot produce a negative channel, so getting this colour back proves
        // that parsing failed.
        const engine::Color miss{-1, -1, -1, -1};
        EXPECT_FALSE(ParseColor(node.get<std::string>(), miss) == miss) << where;
    }
}

TEST(ArtDefaults, The_shipped_defaults_load_and_hold_good_colours) {
    std::string error;
    ASSERT_TRUE(LoadDefaultLooks(kShippedDefaults, &error)) << error;
    ExpectColoursParse(DefaultLooks(), "");
    for (const char* section :
         {"vehicle", "tunnel", "track", "coin", "obstacles", "finish", "scenery", "garage"}) {
        EXPECT_TRUE(DefaultLooks().contains(section)) << section;
    }
}

TEST(ArtDefaults, Loaded_defaults_fill_missing_fields_and_bad_files_change_nothing) {
    const std::string path = ::testing::TempDir() + "art_defaults_test.json";
    std::ofstream(path)
        << R"({"tunnel": {"wall": "#ff0000"}, "obstacles": {"gate": {"main": "#0000ff"}}})";
    ASSERT_TRUE(LoadDefaultLooks(path));
    const engine::Color builtin{0.5f, 0.5f, 0.5f, 1};
    // The order is the look's own field, then the loaded defaults, then the builtin colour. A bad
    // field of its own counts as missing and falls to the loaded red, not to the grey.
    EXPECT_EQ(Look(nullptr, "tunnel").Color("wall", builtin), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(Look({{"wall", "#00ff00"}}, "tunnel").Color("wall", builtin),
              (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(Look({{"wall", "bad"}}, "tunnel").Color("wall", builtin),
              (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(Look(nullptr, "tunnel").Color("rib", builtin), builtin);
    EXPECT_EQ(Look(nullptr, "obstacles/gate").Color("main", builtin), (engine::Color{0, 0, 1, 1}));
    // This path ends at a colour string and not at an object, so there is no field to find and the
    // builtin is used.
    EXPECT_EQ(Look(nullptr, "obstacles/gate/main").Color("main", builtin), builtin);

    std::string error;
    EXPECT_FALSE(LoadDefaultLooks(path + ".missing", &error));
    EXPECT_NE(error.find("art_defaults_test.json.missing"), std::string::npos) << error;
    // The text breaks off in the middle, so it cannot be parsed. The red from the earlier load
    // must still be there, which means a failed load leaves the old defaults in place.
    std::ofstream(path) << R"({"tunnel": {"wall": )";
    EXPECT_FALSE(LoadDefaultLooks(path, &error));
    EXPECT_EQ(Look(nullptr, "tunnel").Color("wall", builtin), (engine::Color{1, 0, 0, 1}));

    // Restores the shared defaults for tests that run later in the same process.
    ASSERT_TRUE(LoadDefaultLooks(kShippedDefaults));
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace art
