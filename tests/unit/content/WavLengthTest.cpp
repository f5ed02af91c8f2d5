/*
 * Builds small WAV files in memory and checks the seconds WavLength reads from them. FmtChunk and
 * OddChunk make single chunks, and Wave puts them before a data chunk and adds the RIFF header.
 * The parameterised test writes each file to the temporary folder, measures it and deletes it.
 */
#include "scenes/content/WavLength.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace scenes {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Put32(Bytes& b, std::uint32_t v) {
    // Lowest byte first, as RIFF stores numbers: 44100 is 0xAC44 and is written 44 AC 00 00.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Tag(Bytes& b, const char* tag) {
    // Copies exactly four characters, so a shorter tag must be padded with spaces, as "fmt " is.
    b.insert(b.end(), tag, tag + 4);
}

Bytes FmtChunk(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    Bytes b;
    Tag(b, "fmt ");
    // Size of the fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, channels);
    Put32(b, rate);
    // Bytes per second: 44100 * 2 channels * 16 bits / 8 = 176400.
    Put32(b, rate * channels * bits / 8);
    Put16(b, static_cast<std::uint16_t>(channels * bits / 8));
    Put16(b, bits);
    return b;
}

// A RIFF/WAVE file of the given chunks; `dataBytes` of silence follow a data header that
// claims `dataClaimed` bytes.
Bytes Wave(const std::vector<Bytes>& chunks, std::uint32_t dataClaimed, std::uint32_t dataBytes) {
    Bytes body;
    Tag(body, "WAVE");
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Tag(body, "data");
    Put32(body, dataClaimed);
    body.insert(body.end(), dataBytes, 0);
    Bytes file;
    Tag(file, "RIFF");
    // The RIFF size leaves out the tag and the size field itself, but counts the WAVE tag.
    Put32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

Bytes OddChunk() {
    Bytes b;
    Tag(b, "LIST");
    // The size says 3 though 4 bytes follow, because a pad byte is not counted. A reader that
    // steps by the size alone lands one byte short of the next chunk.
    Put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});  // padded to even
    return b;
}

struct Case {
    const char* name;
    Bytes file;
    float seconds;
};

// GoogleTest calls this to show a parameter, so a failure prints the name and not the file's
// bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class WavLengthTest : public testing::TestWithParam<Case> {};

TEST_P(WavLengthTest, ReadsTheLengthFromTheHeader) {
    const Case& c = GetParam();
    const std::filesystem::path path =
        std::filesystem::path(testing::TempDir()) / (std::string(c.name) + ".wav");
    {
        // The inner scope closes the stream, so the bytes are on file before WavLength opens it.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(c.file.data()),
                  static_cast<std::streamsize>(c.file.size()));
    }
    EXPECT_NEAR(WavLength(path), c.seconds, 1e-4f);
    std::filesystem::remove(path);
}

// "stereo16" holds 88200 bytes at 176400 a second, so 0.5. "cutShort" claims 4000 bytes but holds
// 1000; at 2000 a second the expected 0.5 comes from the bytes present. The names become test
// names, so they must be letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Files, WavLengthTest,
    testing::Values(
        Case{"stereo16", Wave({FmtChunk(2, 44100, 16)}, 88200, 88200), 0.5f},
        Case{"mono8", Wave({FmtChunk(1, 8000, 8)}, 2000, 2000), 0.25f},
        Case{"paddedChunkFirst", Wave({OddChunk(), FmtChunk(1, 22050, 16)}, 44100, 44100), 1.0f},
        Case{"cutShort", Wave({FmtChunk(1, 1000, 16)}, 4000, 1000), 0.5f},
        Case{"noFormat", Wave({}, 1000, 1000), 0.0f},
        Case{"notRiff", Bytes{'O', 'g', 'g', 'S', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, 0.0f},
        Case{"empty", Bytes{}, 0.0f}),
    [](const testing::TestParamInfo<Case>& p) { return p.param.name; });

TEST(WavLength, AMissingFileIsZero) {
    EXPECT_EQ(WavLength("/nonexistent/sound.wav"), 0.0f);
}

}  // namespace
}  // namespace scenes
