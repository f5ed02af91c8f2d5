#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/backend/audio/OpenAudio.h"
#include "scenes/content/WavLength.h"

namespace backend {
namespace {

// Writes a mono 16-bit tone of the given length.
void WriteTone(const std::filesystem::path& path, float seconds) {
    const std::uint32_t rate = 22050;
    const auto frames = static_cast<std::uint32_t>(rate * seconds);
    std::vector<std::int16_t> samples(frames);
    for (std::uint32_t i = 0; i < frames; ++i) {
        samples[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.06f));
    }
    std::ofstream out(path, std::ios::binary);
    auto put32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    put32(36 + frames * 2);
    out.write("WAVEfmt ", 8);
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    out.write("data", 4);
    put32(frames * 2);
    out.write(reinterpret_cast<const char*>(samples.data()), frames * 2);
}

// Plays into SDL's dummy driver, which needs no sound hardware.
class MixerOutputTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    void SetUp() override {
        // ctest runs each test in its own process, side by side.
        dir = std::filesystem::path(testing::TempDir()) /
              (std::string("sounds-") +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        WriteTone(dir / "engine.wav", 3);
        clip.name = "engine";
        clip.length = scenes::WavLength(dir / "engine.wav");
        std::string warning;
        out = OpenAudio(dir, false, warning);
        ASSERT_TRUE(out) << warning;
        // SDL_mixer marks a paused channel with SDL's tick count, which stays 0 for the first
        // millisecond after SDL starts: a pause that early would not hold.
        SDL_Delay(2);
    }

    void TearDown() override {
        out.reset();
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;
    engine::AudioClip clip;
    std::shared_ptr<engine::AudioOutput> out;
};

TEST_F(MixerOutputTest, VoicesStopOnlyThemselves) {
    out->Play(1, clip, false, 1);
    out->Play(2, clip, true, 1);
    EXPECT_EQ(Mix_Playing(-1), 2);
    out->Stop(1);
    EXPECT_EQ(Mix_Playing(-1), 1);
    // Voice 3 takes the channel voice 1 had; stopping 1 again must not cut it off.
    out->Play(3, clip, false, 1);
    out->Stop(1);
    EXPECT_EQ(Mix_Playing(-1), 2);
    out->Pause(2, true);
    EXPECT_EQ(Mix_Paused(-1), 1);
    out->Pause(2, false);
    EXPECT_EQ(Mix_Paused(-1), 0);
}

TEST_F(MixerOutputTest, VolumesGoToTheChannelAndTheMaster) {
    out->Play(7, clip, false, 0.5f);
    EXPECT_EQ(Mix_Volume(0, -1), 64);
    out->SetVolume(7, 0.25f);
    EXPECT_EQ(Mix_Volume(0, -1), 32);
    out->SetMasterVolume(0.5f);
    EXPECT_EQ(Mix_MasterVolume(-1), 64);
}

TEST_F(MixerOutputTest, MoreSoundsThanChannelsStillPlay) {
    for (std::uint64_t v = 1; v <= 40; ++v) out->Play(v, clip, false, 1);
    EXPECT_EQ(Mix_Playing(-1), 40);
}

TEST_F(MixerOutputTest, AMissingClipPlaysNothing) {
    engine::AudioClip missing{"not-there", 1};
    out->Play(1, missing, false, 1);
    out->Play(2, missing, false, 1);  // reported once, then remembered
    out->Stop(1);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST(OpenAudio, MutedOpensNothing) {
    std::string warning = "stale";
    EXPECT_FALSE(OpenAudio("/nonexistent", true, warning));
    EXPECT_TRUE(warning.empty());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
}  // namespace backend
