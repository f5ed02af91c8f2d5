#pragma once

#include <SDL_mixer.h>

namespace backend {

// SDL_mixer, loaded when the sound device is first opened rather than with the game: with the
// decoders it brings (MIDI, tracker modules, FLAC, MP3, Opus, and the libraries those need) it
// costs milliseconds before the first frame and megabytes of pages, which `slipstream sim`, a
// muted game and the first frame never use.
struct MixerLibrary {
    decltype(&Mix_Init) Init;
    decltype(&Mix_Quit) Quit;
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_QuerySpec) QuerySpec;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_MasterVolume) MasterVolume;
    decltype(&Mix_LoadWAV) LoadWAV;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_GetChunk) GetChunk;
    decltype(&Mix_PlayChannel) PlayChannel;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_Pause) Pause;
    decltype(&Mix_Resume) Resume;
    decltype(&Mix_Playing) Playing;
    decltype(&Mix_Paused) Paused;
    decltype(&Mix_Volume) Volume;
    decltype(&Mix_RegisterEffect) RegisterEffect;
    decltype(&Mix_UnregisterAllEffects) UnregisterAllEffects;
    decltype(&Mix_LoadMUS) LoadMUS;
    decltype(&Mix_FreeMusic) FreeMusic;
    decltype(&Mix_PlayMusic) PlayMusic;
    decltype(&Mix_HaltMusic) HaltMusic;
    decltype(&Mix_PauseMusic) PauseMusic;
    decltype(&Mix_ResumeMusic) ResumeMusic;
    decltype(&Mix_VolumeMusic) VolumeMusic;

    // The library, loaded on the first call (from any thread); nullptr when it cannot be
    // loaded or lacks a function, with the reason in `error` (every call gives it again).
    static const MixerLibrary* Get(const char** error = nullptr);
    // Whether an earlier call loaded it; never loads it.
    static const MixerLibrary* Loaded();
};

}  // namespace backend
