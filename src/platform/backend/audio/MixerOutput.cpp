#include "platform/backend/audio/MixerOutput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace backend {

namespace {

constexpr int kChannels = 32;
constexpr int kMaxChannels = 128;

int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

MixerOutput::MixerOutput(std::filesystem::path audioDir, float gain)
    : dir_(std::move(audioDir)), gain_(engine::ClampVolume(gain)) {
    voiceOnChannel_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), 0);
}

MixerOutput::~MixerOutput() {
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerOutput::Chunk(const std::string& name) {
    if (auto it = chunks_.find(name); it != chunks_.end()) return it->second;
    const std::filesystem::path file = dir_ / (name + ".wav");
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) std::fprintf(stderr, "sound %s: %s\n", file.c_str(), Mix_GetError());
    chunks_.emplace(name, chunk);
    return chunk;
}

int MixerOutput::ChannelOf(std::uint64_t voice) const {
    auto it = channelOfVoice_.find(voice);
    if (it == channelOfVoice_.end()) return -1;
    const int channel = it->second;
    return voiceOnChannel_[static_cast<std::size_t>(channel)] == voice ? channel : -1;
}

int MixerOutput::FreeChannel() {
    for (int c = 0; c < static_cast<int>(voiceOnChannel_.size()); ++c) {
        if (!Mix_Playing(c) && !Mix_Paused(c)) return c;
    }
    // Every channel busy: grow rather than cut a sound off.
    const int have = static_cast<int>(voiceOnChannel_.size());
    if (have >= kMaxChannels) return -1;
    voiceOnChannel_.resize(static_cast<std::size_t>(Mix_AllocateChannels(have * 2)), 0);
    return have;
}

void MixerOutput::Play(std::uint64_t voice, const engine::AudioClip& clip, bool loop,
                       float volume) {
    Mix_Chunk* chunk = Chunk(clip.name);
    if (!chunk) return;
    const int free = FreeChannel();
    if (free < 0) return;
    Mix_Volume(free, MixVolume(volume));
    const int channel = Mix_PlayChannel(free, chunk, loop ? -1 : 0);
    if (channel < 0) return;
    std::uint64_t& owner = voiceOnChannel_[static_cast<std::size_t>(channel)];
    if (owner != 0) channelOfVoice_.erase(owner);
    owner = voice;
    channelOfVoice_[voice] = channel;
}

void MixerOutput::Stop(std::uint64_t voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    voiceOnChannel_[static_cast<std::size_t>(channel)] = 0;
    channelOfVoice_.erase(voice);
}

void MixerOutput::Pause(std::uint64_t voice, bool paused) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    if (paused) {
        Mix_Pause(channel);
    } else {
        Mix_Resume(channel);
    }
}

void MixerOutput::SetVolume(std::uint64_t voice, float volume) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void MixerOutput::SetMasterVolume(float volume) {
    Mix_MasterVolume(MixVolume(volume * gain_));
}

}  // namespace backend
