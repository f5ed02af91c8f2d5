#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio/AudioClip.h"

namespace engine {

struct TimeState;

// A volume in [0, 1]; anything else (NaN included) is brought to the nearest end, so that no
// bad setting reaches the mixer.
inline float ClampVolume(float v) {
    return v > 0 ? (v < 1 ? v : 1.0f) : 0.0f;
}

// Clocks summed frame by frame drift by far less than this; a sound of length L started at
// frame n ends at frame n + 60 L, as a timed call of the same length would fire.
inline constexpr double kClockSlack = 1e-6;

// One play of a clip, as the headless runner reports it.
struct PlayRecord {
    double realTime;
    double gameTime;
    std::string clip;
    int slot;  // sound-table slot it came through, or -1
    bool loop;
    float volume;
};

// Where sound goes: a real mixer in the window, nothing in the headless runner.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    virtual void Play(std::uint64_t voice, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void Stop(std::uint64_t voice) = 0;
    virtual void Pause(std::uint64_t voice, bool paused) = 0;
    virtual void SetVolume(std::uint64_t voice, float volume) = 0;
    virtual void SetMasterVolume(float volume) = 0;
    // Playback speed of a voice's looping sound, which moves its pitch with it (1: as
    // recorded). Streamed clips keep their own.
    virtual void SetPitch(std::uint64_t voice, float pitch) = 0;
};

// The playback speeds a voice may take: two octaves down to two up.
inline float ClampPitch(float p) {
    return p > 0.25f ? (p < 4 ? p : 4.0f) : 0.25f;
}

// The audio model: voices, the listener's master volume and the record of every play.
class AudioSystem {
  public:
    explicit AudioSystem(const TimeState& time) : time_(time) {}

    void SetOutput(std::shared_ptr<AudioOutput> out);
    AudioOutput* output() const { return output_.get(); }

    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float v);

    std::uint64_t NewVoice() { return nextVoice_++; }
    void Record(const AudioClip& clip, int slot, bool loop, float volume);
    const std::vector<PlayRecord>& plays() const { return plays_; }
    double realTime() const;

    void Advance() {}

  private:
    const TimeState& time_;
    std::shared_ptr<AudioOutput> output_;
    float listenerVolume_ = 1;
    std::uint64_t nextVoice_ = 1;
    std::vector<PlayRecord> plays_;
};

// The global listener volume, as the game sees it.
class AudioListener {
  public:
    static float volume();
    static void SetVolume(float v);
};

}  // namespace engine
