/*
 * Checks OggLength on a shipped track, whole, cut and damaged, and on input that is not Ogg at
 * all. LengthOf writes the bytes to a temporary file, measures it and deletes it; a result of 0
 * means no length was found.
 */
#include "scenes/content/OggLength.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace scenes {
namespace {

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

float LengthOf(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / name;
    std::ofstream(path, std::ios::binary) << bytes;
    const float seconds = OggLength(path);
    std::filesystem::remove(path);
    return seconds;
}

TEST(OggLength, ReadsTheHeadersAndCountsOnlyWhatACutFileHolds) {
    const std::string whole =
        Bytes(std::filesystem::path(TEST_CONTENT_DIR) / "audio/music_menu.ogg");
    // Bytes gives an empty string for a file it cannot open, so this stops the test before the
    // cuts below.
    ASSERT_GT(whole.size(), 10000u);
    const float full = LengthOf("whole.ogg", whole);
    EXPECT_NEAR(full, 10.43f, 0.01f);

    const float half = LengthOf("half.ogg", whole.substr(0, whole.size() / 2));
    EXPECT_GT(half, 2);
    EXPECT_LT(half, full);

    // Headers only, another format, a broken rate, nothing at all: no length, no crash.
    EXPECT_EQ(LengthOf("headers.ogg", whole.substr(0, 200)), 0);
    EXPECT_EQ(LengthOf("riff.ogg", "RIFF\x24\0\0\0WAVEfmt "), 0);
    std::string noRate = whole;
    // In a Vorbis identification header the word is followed by a 4-byte version and a 1-byte
    // channel count, so the sample rate starts 6 + 4 + 1 = 11 bytes after the word begins.
    noRate.replace(whole.find("vorbis") + 11, 4, std::string(4, '\0'));
    EXPECT_EQ(LengthOf("norate.ogg", noRate), 0);
    EXPECT_EQ(LengthOf("empty.ogg", ""), 0);
    EXPECT_EQ(OggLength("/nonexistent/music.ogg"), 0);
}

}  // namespace
}  // namespace scenes
