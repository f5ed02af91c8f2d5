/*
 * Plays voices through SDL_mixer: ordinary clips as chunks on mixer channels, streamed ones as the
 * single music stream. voiceOnChannel_ and channelOfVoice_ tie voices to channels; Play fills
 * them, Stop clears them, and the other calls go through ChannelOf. Speed changes are made by an
 * effect on the mixing thread, whose state lives in varispeed_. The mixer is expected to be open
 * at construction, and the destructor closes it.
 */
#include "platform/backend/audio/MixerOutput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace backend {

namespace {

constexpr int kChannels = 32;
constexpr int kMaxChannels = 128;

// Maps 0..1 to the mixer's whole steps up to MIX_MAX_VOLUME (128): 0.3 gives 38.4, so 38; anything
// above 1 gives 128.
int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

std::string FileOf(const engine::AudioClip& clip) {
    return clip.file.empty() ? clip.name + ".wav" : clip.file;
}

}  // namespace

MixerOutput::MixerOutput(const MixerLibrary& mix, std::filesystem::path audioDir, float gain)
    : mix_(mix), dir_(std::move(audioDir)), gain_(engine::ClampVolume(gain)) {
    // Sized by what the mixer granted, not by what was asked; 0 marks a channel without a voice.
    voiceOnChannel_.assign(static_cast<std::size_t>(mix_.AllocateChannels(kChannels)), 0);
    int rate = 0;
    Uint16 format = 0;
    // ReadAtSpeed reads and writes signed 16-bit samples, so speed changes are allowed only when
    // the device runs in that format.
    if (mix_.QuerySpec(&rate, &format, &mixChannels_) != 0) pitchable_ = format == AUDIO_S16SYS;
}

MixerOutput::~MixerOutput() {
    // Playback stops before the music and chunks it reads are freed, and the device closes only
    // after that; -1 halts every channel.
    mix_.HaltMusic();
    if (stream_) mix_.FreeMusic(stream_);
    mix_.HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) {
        if (chunk) mix_.FreeChunk(chunk);
    }
    mix_.CloseAudio();
    mix_.Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerOutput::Chunk(const engine::AudioClip& clip) {
    if (auto it = chunks_.find(clip.name); it != chunks_.end()) return it->second;
    const std::filesystem::path file = dir_ / FileOf(clip);
    Mix_Chunk* chunk = mix_.LoadWAV(file.c_str());
    if (!chunk) std::fprintf(stderr, "sound %s: %s\n", file.c_str(), SDL_GetError());
    // A failed load is stored as null too, so a missing file is tried and reported once per clip
    // name.
    chunks_.emplace(clip.name, chunk);
    return chunk;
}

// Both tables must agree, else -1. A sound that ended on its own still answers its channel until
// another sound takes it over.
int MixerOutput::ChannelOf(std::uint64_t voice) const {
    auto it = channelOfVoice_.find(voice);
    if (it == channelOfVoice_.end()) return -1;
    const int channel = it->second;
    return voiceOnChannel_[static_cast<std::size_t>(channel)] == voice ? channel : -1;
}

int MixerOutput::FreeChannel() {
    for (int c = 0; c < static_cast<int>(voiceOnChannel_.size()); ++c) {
        if (!mix_.Playing(c) && !mix_.Paused(c)) return c;
    }
    // Every channel busy: grow rather than cut a sound off.
    const int have = static_cast<int>(voiceOnChannel_.size());
    // Doubling goes 32, 64, 128; with all 128 busy the answer is -1 and Play drops the sound.
    // After growing from 32 to 64, channel 32 is the first new one.
    if (have >= kMaxChannels) return -1;
    voiceOnChannel_.resize(static_cast<std::size_t>(mix_.AllocateChannels(have * 2)), 0);
    return have;
}

void MixerOutput::Play(std::uint64_t voice, const engine::AudioClip& clip, bool loop,
                       float volume) {
    if (clip.streamed) {
        PlayStream(voice, clip, loop, volume);
        return;
    }
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    const int free = FreeChannel();
    if (free < 0) return;
    // A sound that ended on its own may have left its speed change on the channel.
    if (static_cast<std::size_t>(free) < varispeed_.size() && varispeed_[free] &&
        varispeed_[free]->attached) {
        // Unregistering makes the mixer call Detached, so the next SetPitch sets the effect up
        // afresh for the new chunk.
        mix_.UnregisterAllEffects(free);
    }
    // Set before playing, or the first buffer could sound at the volume of the channel's last
    // sound.
    mix_.Volume(free, MixVolume(volume));
    const int channel = mix_.PlayChannel(free, chunk, loop ? -1 : 0);
    if (channel < 0) return;
    std::uint64_t& owner = voiceOnChannel_[static_cast<std::size_t>(channel)];
    // The channel's former voice is forgotten, so a late Stop or SetVolume for it cannot reach the
    // new sound.
    if (owner != 0) channelOfVoice_.erase(owner);
    owner = voice;
    channelOfVoice_[voice] = channel;
}

// One stream at a time: the music that was playing stops, and the file is read as it plays.
void MixerOutput::PlayStream(std::uint64_t voice, const engine::AudioClip& clip, bool loop,
                             float volume) {
    const std::string file = FileOf(clip);
    // The same file again keeps its loaded stream and merely restarts it. Another file halts the
    // old music first, even if the new one then proves unplayable.
    if (!stream_ || streamFile_ != file) {
        mix_.HaltMusic();
        if (stream_) mix_.FreeMusic(stream_);
        stream_ = nullptr;
        streamFile_.clear();
        streamVoice_ = 0;
        if (unplayableStreams_.count(file) != 0) return;
        const std::filesystem::path path = dir_ / file;
        stream_ = mix_.LoadMUS(path.c_str());
        if (!stream_) {
            std::fprintf(stderr, "music %s: %s\n", path.c_str(), SDL_GetError());
            unplayableStreams_.insert(file);
            return;
        }
        streamFile_ = file;
    }
    streamVoice_ = voice;
    streamVolume_ = volume;
    ApplyStreamVolume();
    // Music counts plays, so 1 is once through, where PlayChannel counts repeats and takes 0 for
    // that; -1 is endless in both.
    if (mix_.PlayMusic(stream_, loop ? -1 : 1) != 0) {
        std::fprintf(stderr, "music %s: %s\n", file.c_str(), SDL_GetError());
        streamVoice_ = 0;
    }
}

// The mixer's master volume leaves music alone, so the stream carries it itself.
void MixerOutput::ApplyStreamVolume() {
    // Voice 0.5, master 0.8 and gain 1 make 0.4, which MixVolume turns into 51.
    mix_.VolumeMusic(MixVolume(streamVolume_ * master_ * gain_));
}

void MixerOutput::Stop(std::uint64_t voice) {
    // streamVoice_ is 0 when no stream plays, so voice 0 must not match it. The stream stays
    // loaded after a stop, ready for the same file.
    if (voice != 0 && voice == streamVoice_) {
        mix_.HaltMusic();
        streamVoice_ = 0;
        return;
    }
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    mix_.HaltChannel(channel);
    voiceOnChannel_[static_cast<std::size_t>(channel)] = 0;
    channelOfVoice_.erase(voice);
}

void MixerOutput::Pause(std::uint64_t voice, bool paused) {
    if (voice != 0 && voice == streamVoice_) {
        if (paused) {
            mix_.PauseMusic();
        } else {
            mix_.ResumeMusic();
        }
        return;
    }
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    if (paused) {
        mix_.Pause(channel);
    } else {
        mix_.Resume(channel);
    }
}

void MixerOutput::SetVolume(std::uint64_t voice, float volume) {
    if (voice != 0 && voice == streamVoice_) {
        streamVolume_ = volume;
        ApplyStreamVolume();
        return;
    }
    const int channel = ChannelOf(voice);
    if (channel >= 0) mix_.Volume(channel, MixVolume(volume));
}

void MixerOutput::SetMasterVolume(float volume) {
    master_ = engine::ClampVolume(volume);
    // The mixer applies this to chunks on top of each channel's own volume, so the channels need
    // no update here.
    mix_.MasterVolume(MixVolume(master_ * gain_));
    ApplyStreamVolume();
}

// SDL_mixer plays a chunk only at its own speed. A channel whose pitch is asked for gets an
// effect that throws away what the mixer read and writes the channel's sound read from its own
// position instead, `rate` frames per frame between neighbouring samples. Changes of speed
// glide over one mix buffer (about 23 ms), so a moving pitch does not crackle.
void MixerOutput::ReadAtSpeed(int, void* stream, int bytes, void* state) {
    auto& v = *static_cast<Varispeed*>(state);
    auto* out = static_cast<std::int16_t*>(stream);
    // One frame is a sample for each channel: 4096 bytes of stereo are 1024 frames.
    const auto frames = static_cast<std::size_t>(bytes) / (sizeof(std::int16_t) * v.channels);
    if (v.length == 0 || frames == 0) return;
    // Relaxed order is enough, since no other data is handed over along with this number.
    const float target = v.target.load(std::memory_order_relaxed);
    const float step = (target - v.rate) / static_cast<float>(frames);
    const auto length = static_cast<double>(v.length);
    for (std::size_t f = 0; f < frames; ++f) {
        const auto here = static_cast<std::size_t>(v.position);
        // After the last frame comes the first, so a loop is blended across its seam and no read
        // passes the end.
        const std::size_t next = here + 1 < v.length ? here + 1 : 0;
        const double between = v.position - static_cast<double>(here);
        for (int c = 0; c < v.channels; ++c) {
            const double a = v.frames[here * v.channels + c];
            const double b = v.frames[next * v.channels + c];
            // Linear blend: at position 10.25, between samples 100 and 200, the result is 125.
            out[f * v.channels + c] = static_cast<std::int16_t>(std::lround(a + (b - a) * between));
        }
        v.rate += step;
        // The wrap below keeps the remainder: with length 100, 99.5 plus a rate of 1.5 gives 101,
        // which becomes 1.
        v.position += v.rate;
        while (v.position >= length) v.position -= length;
    }
    // Lands exactly on the target, so rounding in the steps does not build up from buffer to
    // buffer.
    v.rate = target;
}

void MixerOutput::Detached(int, void* state) {
    static_cast<Varispeed*>(state)->attached = false;
}

// Acts on channel voices only; a streamed voice has no channel. The first call for a sound
// attaches the effect, later ones just move the target that ReadAtSpeed glides to.
void MixerOutput::SetPitch(std::uint64_t voice, float pitch) {
    const int channel = ChannelOf(voice);
    if (channel < 0 || !pitchable_) return;
    const auto c = static_cast<std::size_t>(channel);
    if (varispeed_.size() <= c) varispeed_.resize(c + 1);
    // Held by pointer because the mixer keeps the address: varispeed_ may grow without moving a
    // state in use.
    if (!varispeed_[c]) varispeed_[c] = std::make_unique<Varispeed>();
    Varispeed& v = *varispeed_[c];
    const float rate = engine::ClampPitch(pitch);
    v.target = rate;
    if (v.attached) return;
    // Not attached, so the mixing thread does not read it: safe to set up.
    const Mix_Chunk* chunk = mix_.GetChunk(channel);
    if (!chunk || !chunk->abuf) return;
    v.frames = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    v.channels = std::max(mixChannels_, 1);
    // alen is in bytes: 88200 bytes of 16-bit stereo are 22050 frames.
    v.length = chunk->alen / (sizeof(std::int16_t) * static_cast<std::size_t>(v.channels));
    v.position = 0;
    // Starts at the asked speed, with no glide from an earlier sound's.
    v.rate = rate;
    // Set before registering, because the mixing thread may run the effect at once; undone below
    // if the mixer refuses, which it reports as 0.
    v.attached = true;
    if (mix_.RegisterEffect(channel, &MixerOutput::ReadAtSpeed, &MixerOutput::Detached, &v) == 0) {
        v.attached = false;
    }
}

}  // namespace backend
