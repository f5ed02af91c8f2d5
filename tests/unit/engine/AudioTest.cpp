/*
 * Drives an AudioSource through simulated frames and checks three things: the log of plays,
 * whether the source still plays, and the calls that reach the mixer. Frames(n) moves the clock,
 * 60 frames to a real second, so lengths can be checked to the frame. Clips here are just a name
 * and a length. Tests about the mixer install a RecordingOutput before they play anything, so that
 * its list starts with the first play.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/AudioSystem.h"
#include "unit/engine/EngineFixture.h"

namespace engine {
namespace {

using fixtures::EngineTest;

ClipRef Clip(const char* name, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->length = seconds;
    return clip;
}

class AudioTest : public EngineTest {
  protected:
    // Member initialisers run after the EngineTest base is built, so the object is created once
    // that part is complete.
    AudioSource* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    const std::vector<PlayRecord>& plays() { return world.audio().plays(); }
};

TEST_F(AudioTest, PlaysAndOneShotsAreRecordedWithClipSlotAndTime) {
    Time::SetTimeScale(0.5f);
    // One real second, but half a second of game time at scale 0.5; the two times checked below
    // differ for that reason.
    Frames(60);
    source->clip = Clip("engine", 2);
    source->loop = true;
    source->Play(3);
    source->PlayOneShot(Clip("tick", 0.2f), 1, 5);

    ASSERT_EQ(plays().size(), 2u);
    EXPECT_EQ(plays()[0].clip, "engine");
    EXPECT_EQ(plays()[0].slot, 3);
    EXPECT_TRUE(plays()[0].loop);
    EXPECT_EQ(plays()[1].clip, "tick");
    EXPECT_EQ(plays()[1].slot, 5);
    EXPECT_NEAR(plays()[1].realTime, 1.0, 1e-4);
    EXPECT_NEAR(plays()[1].gameTime, 0.5, 1e-4);
}

TEST_F(AudioTest, APlayEndsAfterItsLengthInRealTimeEvenWhenGameTimeStops) {
    // Game time now stands still, so a play timed by it would not end at frame 60.
    Time::SetTimeScale(0);
    source->clip = Clip("jingle", 1);
    source->Play();
    Frames(59);
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->Play();
    Frames(600);
    EXPECT_TRUE(source->isPlaying()) << "a looping clip plays until stopped";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PauseHoldsThePlayAndUnPauseResumesWhatWasLeft) {
    source->clip = Clip("music", 1);
    source->Play();
    Frames(30);
    source->Pause();
    Frames(300);
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();
    // The clip had played 30 of its 60 frames, so 30 are left: after 29 it still sounds and one
    // more ends it. The 300 paused frames take nothing off.
    Frames(29);
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(plays().size(), 1u) << "resuming is not a new play";
}

TEST_F(AudioTest, PlayResumesAPausedClipButStartsAnotherClipAfresh) {
    source->clip = Clip("menu", 30);
    source->Play();
    source->Pause();
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(plays().size(), 1u);

    source->Pause();
    // The clip is swapped during the pause, so Play has nothing of its own to resume and must log
    // a second play.
    source->clip = Clip("level", 30);
    source->Play();
    ASSERT_EQ(plays().size(), 2u);
    EXPECT_EQ(plays().back().clip, "level");
    EXPECT_TRUE(source->isPlaying());
}

// Writes down what the mixer is told, as "play 1", "stop 1", "volume 1 0.5".
class RecordingOutput : public AudioOutput {
  public:
    // Kept in call order, so a test can compare the whole list and catch extra calls as well as
    // missing ones.
    std::vector<std::string> calls;
    void Play(std::uint64_t voice, const AudioClip&, bool, float) override {
        calls.push_back("play " + std::to_string(voice));
    }
    void Stop(std::uint64_t voice) override { calls.push_back("stop " + std::to_string(voice)); }
    void Pause(std::uint64_t voice, bool paused) override {
        calls.push_back((paused ? "pause " : "resume ") + std::to_string(voice));
    }
    void SetVolume(std::uint64_t voice, float volume) override {
        // std::to_string prints six decimals, so 0.5 is written 0.500000 in the expected lists.
        calls.push_back("volume " + std::to_string(voice) + " " + std::to_string(volume));
    }
    // Left out of the list, so that changes of the master volume do not disturb the comparisons.
    void SetMasterVolume(float) override {}
    void SetPitch(std::uint64_t voice, float pitch) override {
        calls.push_back("pitch " + std::to_string(voice) + " " + std::to_string(pitch));
    }
};

TEST_F(AudioTest, MuteAndStopReachTheOneShotsStillSounding) {
    auto output = std::make_shared<RecordingOutput>();
    world.audio().SetOutput(output);
    source->PlayOneShot(Clip("crash", 1), 0.5f);
    source->PlayOneShot(Clip("tick", 0.1f));
    // Half a second: the tick of 0.1 has ended while the crash of 1 second still sounds.
    Frames(30);
    output->calls.clear();

    // Muting sets the volume to 0 and leaves the voice running; unmuting must bring back the 0.5
    // the one-shot was played with, not 1.
    source->SetMute(true);
    source->SetMute(false);
    source->Stop();
    EXPECT_EQ(output->calls,
              (std::vector<std::string>{"volume 1 0.000000", "volume 1 0.500000", "stop 1"}))
        << "the tick has ended and is left alone";
    output->calls.clear();
    // The crash was already stopped, so a second Stop has nothing to tell the mixer.
    source->Stop();
    EXPECT_TRUE(output->calls.empty());
}

TEST_F(AudioTest, PitchIsKeptAcrossPlaysAndReachesTheMixerOnlyWhilePlaying) {
    auto output = std::make_shared<RecordingOutput>();
    world.audio().SetOutput(output);
    source->clip = Clip("engine", 2);
    source->loop = true;
    source->SetPitch(1.5f);  // not playing: remembered only
    EXPECT_TRUE(output->calls.empty());
    source->Play();
    // Clamped to 4, which is two octaves up because each octave doubles the pitch.
    source->SetPitch(9);
    source->Stop();
    // Sent to no voice, since nothing plays now, but kept for the next play. That play gets a new
    // voice number, hence "play 2".
    source->SetPitch(1);
    source->Play();
    EXPECT_EQ(output->calls, (std::vector<std::string>{"play 1", "pitch 1 1.500000",
                                                       "pitch 1 4.000000", "stop 1", "play 2"}))
        << "clamped to two octaves up; a play at pitch 1 needs no change";
    EXPECT_EQ(source->pitch(), 1);
}

struct VolumeCase {
    float set;
    float expected;
};

// Adds the parameter interface to the existing fixture; TestWithParam would bring in a second
// testing::Test base.
class ListenerVolumeTest : public AudioTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(ListenerVolumeTest, IsClampedToZeroToOne) {
    AudioListener::SetVolume(GetParam().set);
    EXPECT_EQ(AudioListener::volume(), GetParam().expected);
    // The source's own volume must follow the same clamping as the listener's.
    source->SetVolume(GetParam().set);
    EXPECT_EQ(source->volume(), GetParam().expected);
}

// Comparisons with NaN are false, so a plain clamp can let it through; here it has to become 0.
// Infinity is limited to 1 like any value too large.
INSTANTIATE_TEST_SUITE_P(Engine, ListenerVolumeTest,
                         ::testing::Values(VolumeCase{0.25f, 0.25f}, VolumeCase{-0.5f, 0},
                                           VolumeCase{1.5f, 1}, VolumeCase{0, 0}, VolumeCase{1, 1},
                                           VolumeCase{std::numeric_limits<float>::quiet_NaN(), 0},
                                           VolumeCase{std::numeric_limits<float>::infinity(), 1}));

}  // namespace
}  // namespace engine
