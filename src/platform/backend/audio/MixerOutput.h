#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/audio/MixerLibrary.h"
#include "platform/engine/audio/AudioSystem.h"

namespace backend {

// The engine's voices on SDL_mixer channels, and streamed clips on its one music stream. The
// mixer must already be open; this closes it. A channel is reused once its sound ends, so
// every call checks that the voice still owns its channel before touching it.
class MixerOutput : public engine::AudioOutput {
  public:
    MixerOutput(const MixerLibrary& mix, std::filesystem::path audioDir, float gain = 1);
    ~MixerOutput() override;
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    void Play(std::uint64_t voice, const engine::AudioClip& clip, bool loop, float volume) override;
    void Stop(std::uint64_t voice) override;
    void Pause(std::uint64_t voice, bool paused) override;
    void SetVolume(std::uint64_t voice, float volume) override;
    void SetMasterVolume(float volume) override;
    void SetPitch(std::uint64_t voice, float pitch) override;

  private:
    // A channel's sound read at another speed (see MixerOutput.cpp).
    struct Varispeed {
        const std::int16_t* frames = nullptr;
        std::size_t length = 0;  // frames
        int channels = 1;
        double position = 0;
        float rate = 1;
        std::atomic<float> target{1};
        std::atomic<bool> attached{false};
    };
    static void ReadAtSpeed(int channel, void* stream, int bytes, void* state);
    static void Detached(int channel, void* state);

    Mix_Chunk* Chunk(const engine::AudioClip& clip);
    int ChannelOf(std::uint64_t voice) const;
    int FreeChannel();
    void PlayStream(std::uint64_t voice, const engine::AudioClip& clip, bool loop, float volume);
    void ApplyStreamVolume();

    const MixerLibrary& mix_;
    std::filesystem::path dir_;
    float gain_;
    float master_ = 1;
    int mixChannels_ = 1;
    bool pitchable_ = false;  // the mix is 16-bit, which the speed change reads
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;  // nullptr: could not be loaded
    std::unordered_map<std::uint64_t, int> channelOfVoice_;
    std::vector<std::uint64_t> voiceOnChannel_;
    std::vector<std::unique_ptr<Varispeed>> varispeed_;  // by channel, made when first asked

    Mix_Music* stream_ = nullptr;
    std::string streamFile_;
    std::uint64_t streamVoice_ = 0;
    float streamVolume_ = 1;
    std::set<std::string, std::less<>> unplayableStreams_;  // reported once
};

}  // namespace backend
