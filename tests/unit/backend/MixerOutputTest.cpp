#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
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
    engine::AudioClip missing;
    missing.name = "not-there";
    missing.length = 1;
    out->Play(1, missing, false, 1);
    out->Play(2, missing, false, 1);  // reported once, then remembered
    out->Stop(1);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// What the mixer sends to the device, gathered from the mixing thread.
struct Capture {
    std::mutex lock;
    std::vector<std::int16_t> samples;
    std::size_t wanted = 0;

    static void Take(void* self, Uint8* stream, int bytes) {
        auto& c = *static_cast<Capture*>(self);
        std::lock_guard<std::mutex> hold(c.lock);
        const auto* s = reinterpret_cast<const std::int16_t*>(stream);
        const std::size_t n = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
        if (c.samples.size() < c.wanted) c.samples.insert(c.samples.end(), s, s + n);
    }

    // Sign changes per sample over `count` samples mixed from now on, which follows the pitch.
    double CrossingRate(std::size_t count) {
        {
            std::lock_guard<std::mutex> hold(lock);
            samples.clear();
            wanted = count;
        }
        Mix_SetPostMix(&Capture::Take, this);
        // The dummy driver mixes in real time; a loaded machine only makes this slower.
        for (int waited = 0; waited < 10000; waited += 10) {
            {
                std::lock_guard<std::mutex> hold(lock);
                if (samples.size() >= wanted) break;
            }
            SDL_Delay(10);
        }
        Mix_SetPostMix(nullptr, nullptr);
        std::lock_guard<std::mutex> hold(lock);
        // The first buffer may still hold the speed before the change.
        const std::size_t skip = std::min<std::size_t>(2048, samples.size());
        int crossings = 0;
        for (std::size_t i = skip + 1; i < samples.size(); ++i) {
            crossings += (samples[i] >= 0) != (samples[i - 1] >= 0);
        }
        return samples.size() > skip + 1 ? crossings / double(samples.size() - skip) : 0;
    }
};

TEST_F(MixerOutputTest, PitchChangesTheSpeedOfAVoiceAndOnlyItsOwn) {
    Capture capture;
    out->Play(1, clip, true, 1);
    const double asRecorded = capture.CrossingRate(8192);
    ASSERT_GT(asRecorded, 0);
    out->SetPitch(1, 2);
    EXPECT_NEAR(capture.CrossingRate(8192) / asRecorded, 2, 0.2);
    out->SetPitch(1, 0.5f);
    EXPECT_NEAR(capture.CrossingRate(8192) / asRecorded, 0.5, 0.1);
    out->Stop(1);
    // The channel's next sound plays at its own speed again.
    out->Play(2, clip, true, 1);
    EXPECT_NEAR(capture.CrossingRate(8192) / asRecorded, 1, 0.1);
    out->SetPitch(99, 2);  // no such voice: nothing happens
}

TEST_F(MixerOutputTest, StreamedClipsPlayOnTheMusicStreamOneAtATime) {
    std::filesystem::copy_file(std::filesystem::path(TEST_CONTENT_DIR) / "audio/music_menu.ogg",
                               dir / "music.ogg");
    engine::AudioClip music;
    music.name = "music";
    music.file = "music.ogg";
    music.streamed = true;
    out->Play(1, music, true, 0.5f);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_Playing(-1), 0) << "no channel holds the music decoded";
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    out->SetMasterVolume(0.5f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 32) << "the master volume reaches the music too";
    out->Pause(1, true);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    out->Pause(1, false);
    EXPECT_EQ(Mix_PausedMusic(), 0);

    // A second piece takes over; the first voice's stop no longer touches it.
    out->Play(2, music, true, 1);
    out->Stop(1);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    out->Stop(2);
    EXPECT_EQ(Mix_PlayingMusic(), 0);

    engine::AudioClip missing = music;
    missing.file = "not-there.ogg";
    out->Play(3, missing, true, 1);
    out->Play(4, missing, true, 1);  // reported once
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST(OpenAudio, MutedOpensNothing) {
    std::string warning = "stale";
    EXPECT_FALSE(OpenAudio("/nonexistent", true, warning));
    EXPECT_TRUE(warning.empty());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
}  // namespace backend
