#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/audio/AudioSystem.h"

namespace backend {

// The engine's voices on SDL_mixer channels. The mixer must already be open; this closes it.
// A channel is reused once its sound ends, so every call checks that the voice still owns its
// channel before touching it.
class MixerOutput : public engine::AudioOutput {
  public:
    explicit MixerOutput(std::filesystem::path audioDir, float gain = 1);
    ~MixerOutput() override;
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    void Play(std::uint64_t voice, const engine::AudioClip& clip, bool loop, float volume) override;
    void Stop(std::uint64_t voice) override;
    void Pause(std::uint64_t voice, bool paused) override;
    void SetVolume(std::uint64_t voice, float volume) override;
    void SetMasterVolume(float volume) override;

  private:
    Mix_Chunk* Chunk(const std::string& name);
    int ChannelOf(std::uint64_t voice) const;
    int FreeChannel();

    std::filesystem::path dir_;
    float gain_;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;  // nullptr: could not be loaded
    std::unordered_map<std::uint64_t, int> channelOfVoice_;
    std::vector<std::uint64_t> voiceOnChannel_;
};

}  // namespace backend
