/*
 * Checks that app::PlayerOptions survives a save and a load, and that a missing or damaged
 * options.toml yields the defaults. The fixture gives each test an empty folder named after it,
 * and the tests pass the file path in directly. Load reports trouble through its message argument,
 * so the tests look at the message as well as at the options returned.
 */
#include "app/PlayerOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class PlayerOptionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  (std::string("slipstream-options-") +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        file_ = folder_ / "options.toml";
    }
    void TearDown() override { fs::remove_all(folder_); }
    void Write(const std::string& text) { std::ofstream(file_) << text; }

    fs::path folder_, file_;
};

TEST_F(PlayerOptionsTest, WhatIsSavedIsReadBackWithItsComments) {
    app::PlayerOptions o;
    // The whole struct is compared for equality after a trip through text. 0.25 has an exact
    // binary form, so the volume can come back equal, and y = -20 shows that negative window
    // positions are kept.
    o.width = 1600, o.height = 900, o.x = 40, o.y = -20;
    o.fullscreen = true, o.vsync = false, o.volume = 0.25f, o.reducedMotion = true;
    o.keys["steer_left"] = {"J", "Left"};
    o.keys["pause"] = {"Space"};
    std::string message;
    ASSERT_TRUE(o.Save(file_, message)) << message;
    EXPECT_EQ(app::PlayerOptions::Load(file_, message), o);
    EXPECT_TRUE(message.empty()) << message;
    std::ifstream in(file_);
    std::string first;
    std::getline(in, first);
    // rfind with start 0 can match only at the very beginning, so this asks whether the first line
    // starts with "# ".
    EXPECT_EQ(first.rfind("# ", 0), 0u);
}

TEST_F(PlayerOptionsTest, NoFileGivesTheDefaults) {
    std::string message;
    // A missing file is a normal first start and not damage, hence the defaults with no message.
    EXPECT_EQ(app::PlayerOptions::Load(file_, message), app::PlayerOptions{});
    EXPECT_TRUE(message.empty());
}

TEST_F(PlayerOptionsTest, ADamagedFileGivesTheDefaultsAndIsSetAsideNeverOverAnEarlierOne) {
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"not toml", "[window\nwidth = "},
        {"wrong kind", "[window]\nfullscreen = \"yes\"\n"},
        {"out of range", "[sound]\nvolume = 3.5\n"},
        {"tiny window", "[window]\nwidth = 10\n"},
        {"unknown action", "[keys]\njump = [\"J\"]\n"},
        {"key not a name", "[keys]\npause = [7]\n"},
    };
    // Counts the files set aside so far, because the cases share one folder. The first goes to
    // options.toml.damaged, the second to options.toml.damaged.2, and the sixth to
    // options.toml.damaged.6.
    int damaged = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.text);
        std::string message;
        EXPECT_EQ(app::PlayerOptions::Load(file_, message), app::PlayerOptions{});
        EXPECT_NE(message.find(file_.string()), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        // Load has moved the bad file away, which leaves the name free for the next case to write.
        EXPECT_FALSE(fs::exists(file_));
        ++damaged;
        const fs::path aside = damaged == 1
                                   ? folder_ / "options.toml.damaged"
                                   : folder_ / ("options.toml.damaged." + std::to_string(damaged));
        std::ifstream kept(aside);
        std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, c.text);
    }
}

}  // namespace
