#include "platform/backend/audio/OpenAudio.h"

#include <SDL.h>

#include <cstdio>

#include "platform/backend/audio/MixerLibrary.h"
#include "platform/backend/audio/MixerOutput.h"

namespace backend {

namespace {

// The rate and channels of every sound the game has (content/audio): mixing in their own
// format keeps each sound as small as its file, where a 48 kHz stereo mix held four times as
// much of each in memory. SDL converts the mix for the device.
constexpr int kRate = 22050;
constexpr int kChannels = 1;
constexpr int kChunkFrames = 512;  // about 23 ms: short enough for effects to feel immediate

bool OpenMixer(const MixerLibrary& mix, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (mix.OpenAudio(kRate, AUDIO_S16SYS, kChannels, kChunkFrames) != 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The music is Ogg Vorbis, which decodes only once asked for.
    if ((mix.Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        std::fprintf(stderr, "no Ogg Vorbis decoder (%s): the music stays silent\n",
                     SDL_GetError());
    return true;
}

}  // namespace

std::shared_ptr<engine::AudioOutput> OpenAudio(const std::filesystem::path& audioDir, bool mute,
                                               std::string& warning, float gain) {
    warning.clear();
    if (mute) return nullptr;
    const char* missing = nullptr;
    const MixerLibrary* mix = MixerLibrary::Get(&missing);
    if (!mix) {
        warning = std::string("no sound: ") + missing;
        return nullptr;
    }
    std::string error;
    if (!OpenMixer(*mix, error)) {
        // No sound device: the dummy driver consumes sound in real time, so timings still hold.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        std::string dummyError;
        if (!OpenMixer(*mix, dummyError)) {
            warning = "no sound: " + error + "; the dummy driver failed too: " + dummyError;
            return nullptr;
        }
        warning = "no sound device (" + error + "); playing silently";
    }
    return std::make_shared<MixerOutput>(*mix, audioDir, gain);
}

float PlayingVolume() {
    const MixerLibrary* mix = MixerLibrary::Loaded();
    if (!mix || !SDL_WasInit(SDL_INIT_AUDIO)) return 0;
    return static_cast<float>(mix->MasterVolume(-1)) / MIX_MAX_VOLUME;
}

}  // namespace backend
