#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/audio/AudioSystem.h"

namespace backend {

// A sound output whose device is opened on a thread of its own, so that opening it (which
// can take a tenth of a second or more while the sound system looks for cards) holds up no
// frame. Until it is open, what the game asks for is kept: loops, the volumes, pauses and
// the speeds, the one-shots of the last second start once the device is there; a voice stopped in
// the meantime never sounds.
class LateAudioOutput : public engine::AudioOutput {
  public:
    using Clock = std::chrono::steady_clock;
    // Runs on the opening thread; answers the output, or nullptr (the game plays into
    // nothing) with a message in `warning`, which is also where a working output may leave
    // a remark.
    using Opener = std::function<std::shared_ptr<engine::AudioOutput>(std::string& warning)>;

    explicit LateAudioOutput(Opener open) : open_(std::move(open)) {}
    ~LateAudioOutput() override;
    LateAudioOutput(const LateAudioOutput&) = delete;
    LateAudioOutput& operator=(const LateAudioOutput&) = delete;

    // Starts opening the device (once; later calls do nothing).
    void Open();
    // On the game's thread, once a frame: takes the device once it is open and starts what
    // was kept for it. Answers the opener's warning the one time it is taken, else nothing.
    std::optional<std::string> Poll();
    // Poll, after waiting for the opener to answer when it has been started.
    std::optional<std::string> Wait();
    // Whether the opener has answered and its answer was taken.
    bool opened() const { return taken_; }

    void Play(std::uint64_t voice, const engine::AudioClip& clip, bool loop, float volume) override;
    void Stop(std::uint64_t voice) override;
    void Pause(std::uint64_t voice, bool paused) override;
    void SetVolume(std::uint64_t voice, float volume) override;
    void SetMasterVolume(float volume) override;
    void SetPitch(std::uint64_t voice, float pitch) override;

    // A one-shot asked for longer ago than this when the device opens would sound out of
    // place, and is dropped.
    static constexpr std::chrono::milliseconds kOneShotKept{1000};

  private:
    struct Opened {
        std::shared_ptr<engine::AudioOutput> output;
        std::string warning;
    };
    struct Waiting {
        std::uint64_t voice;
        engine::AudioClip clip;
        bool loop;
        float volume;
        bool paused;
        Clock::time_point asked;
        float pitch = 1;
    };
    Waiting* Find(std::uint64_t voice);

    Opener open_;
    std::future<Opened> opening_;
    bool taken_ = false;
    std::shared_ptr<engine::AudioOutput> output_;
    std::vector<Waiting> waiting_;
    std::optional<float> master_;
};

}  // namespace backend
