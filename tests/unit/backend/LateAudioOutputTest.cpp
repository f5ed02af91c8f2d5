/*
 * Checks that LateAudioOutput takes calls while its device is still opening, replays them once it
 * is there, and passes later calls straight on. SlowDevice holds the opener back until the test
 * fulfils a promise, which makes the time before opening as long as a test needs. Recorder stands
 * in for the device and logs each call as text, so a replay is compared as a list of lines. Open
 * starts the opening, and Poll or Wait tells when it is done.
 */
#include "platform/backend/audio/LateAudioOutput.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>

namespace backend {
namespace {

// What reached the device, one line a call.
class Recorder : public engine::AudioOutput {
  public:
    std::vector<std::string> calls;
    void Play(std::uint64_t voice, const engine::AudioClip& clip, bool loop,
              float volume) override {
        // to_string writes six decimals, and the first four characters keep two of them: 0.8 is
        // logged as "0.80".
        calls.push_back("play " + std::to_string(voice) + " " + clip.name +
                        (loop ? " loop " : " ") + std::to_string(volume).substr(0, 4));
    }
    void Stop(std::uint64_t voice) override { calls.push_back("stop " + std::to_string(voice)); }
    void Pause(std::uint64_t voice, bool paused) override {
        calls.push_back((paused ? "pause " : "resume ") + std::to_string(voice));
    }
    void SetVolume(std::uint64_t voice, float volume) override {
        calls.push_back("volume " + std::to_string(voice) + " " +
                        std::to_string(volume).substr(0, 4));
    }
    void SetPitch(std::uint64_t voice, float pitch) override {
        calls.push_back("pitch " + std::to_string(voice) + " " +
                        std::to_string(pitch).substr(0, 4));
    }
    void SetMasterVolume(float volume) override {
        calls.push_back("master " + std::to_string(volume).substr(0, 4));
    }
};

engine::AudioClip Clip(const char* name) {
    engine::AudioClip clip;
    clip.name = name;
    clip.length = 1;
    return clip;
}

// A device that opens when the test says so.
struct SlowDevice {
    std::promise<void> release;
    // Made from `release`, so it has to be declared after it. A shared future can be waited on
    // again and by more than one opener.
    std::shared_future<void> released = release.get_future().share();
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();

    // The returned function keeps a pointer to this SlowDevice, so the device must outlive the
    // output that uses it. The tests declare it first for that reason.
    LateAudioOutput::Opener Opener(std::string remark = {}) {
        return [this, remark](std::string& warning) -> std::shared_ptr<engine::AudioOutput> {
            released.wait();
            warning = remark;
            return recorder;
        };
    }
};

// Polls up to 2000 times with a pause of at least a millisecond, so a device that never opens
// fails the test after some seconds instead of hanging it.
std::optional<std::string> PollUntilOpen(LateAudioOutput& out) {
    for (int i = 0; i < 2000; ++i) {
        if (auto warning = out.Poll()) return warning;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
}

TEST(LateAudioOutputTest, WhatIsAskedBeforeTheDeviceOpensStartsOnceItIs) {
    SlowDevice device;
    LateAudioOutput out(device.Opener("playing silently"));
    // Asked in the first frame, before the device is even being opened.
    out.SetMasterVolume(0.5f);
    out.Play(1, Clip("music"), true, 0.8f);
    out.Play(2, Clip("level_start"), false, 1);
    out.Open();
    out.Play(3, Clip("click"), false, 1);
    // Voice 3 is stopped before any device exists, so neither its start nor its stop is in the
    // replay.
    out.Stop(3);
    out.Play(4, Clip("engine"), true, 1);
    out.SetPitch(4, 1.5f);
    out.Pause(4, true);
    out.SetVolume(1, 0.25f);
    // The opener is still waiting for the promise, so there is nothing to report and the recorder
    // is untouched.
    EXPECT_FALSE(out.Poll());
    EXPECT_TRUE(device.recorder->calls.empty());

    device.release.set_value();
    EXPECT_EQ(PollUntilOpen(out), "playing silently");
    EXPECT_TRUE(out.opened());
    // The replay is the state that was reached, not the list of calls. The master volume comes
    // first, and voice 1 starts at 0.25, its latest volume, not at 0.8 with a change after it.
    // Pitch and pause have no place in Play, so they follow the start of voice 4.
    const std::vector<std::string> replayed = {"master 0.50",
                                               "play 1 music loop 0.25",
                                               "play 2 level_start 1.00",
                                               "play 4 engine loop 1.00",
                                               "pitch 4 1.50",
                                               "pause 4"};
    EXPECT_EQ(device.recorder->calls, replayed);

    // From now on every call goes straight through.
    out.Stop(1);
    out.Play(5, Clip("coin"), false, 1);
    EXPECT_EQ(device.recorder->calls.back(), "play 5 coin 1.00");
    // Six lines were replayed, so index 6 is the first call made after the opening.
    EXPECT_EQ(device.recorder->calls[replayed.size()], "stop 1");
    // The opening is reported by one Poll only; later ones answer nothing.
    EXPECT_FALSE(out.Poll());
}

TEST(LateAudioOutputTest, OneShotsLongPastAreDroppedAndLoopsKept) {
    SlowDevice device;
    LateAudioOutput out(device.Opener());
    out.Play(1, Clip("tick"), false, 1);
    out.Play(2, Clip("music"), true, 1);
    out.Open();
    // Outlasts the time a one-shot is kept, so "tick" is too old when the device opens. "music" is
    // just as old but loops, and "coin" is asked for after the sleep.
    std::this_thread::sleep_for(LateAudioOutput::kOneShotKept + std::chrono::milliseconds(50));
    out.Play(3, Clip("coin"), false, 1);
    device.release.set_value();
    // Only the presence of an answer matters here, not the text of the warning.
    ASSERT_TRUE(out.Wait());
    EXPECT_EQ(device.recorder->calls,
              (std::vector<std::string>{"play 2 music loop 1.00", "play 3 coin 1.00"}));
}

TEST(LateAudioOutputTest, NoDeviceAtAllPlaysIntoNothing) {
    LateAudioOutput out([](std::string& warning) -> std::shared_ptr<engine::AudioOutput> {
        warning = "no sound";
        return nullptr;
    });
    out.Play(1, Clip("music"), true, 1);
    // Not opened yet: waiting answers nothing, and the sound stays kept.
    EXPECT_FALSE(out.Wait());
    out.Open();
    // A null device still counts as opened. The warning is delivered as usual, and the calls that
    // follow must cope with having no device behind them.
    EXPECT_EQ(out.Wait(), "no sound");
    out.Play(2, Clip("coin"), false, 1);
    out.Stop(1);
    out.SetMasterVolume(1);
    EXPECT_TRUE(out.opened());
}

TEST(LateAudioOutputTest, GoingAwayWhileTheDeviceOpensWaitsForIt) {
    SlowDevice device;
    std::weak_ptr<Recorder> seen = device.recorder;
    std::thread later;
    {
        LateAudioOutput out(device.Opener());
        out.Open();
        // The output's destructor waits for the opener, and the opener waits for the promise.
        // Another thread has to fulfil it, or the end of this block would never be reached. The
        // short sleep lets the destructor begin first.
        later = std::thread([&device] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            device.release.set_value();
        });
    }
    later.join();
    // The device the opener made was closed with the output, not left behind.
    device.recorder.reset();
    EXPECT_TRUE(seen.expired());
}

}  // namespace
}  // namespace backend
