/*
 * Binds SDL_mixer at run time: Load opens the shared library and fills a static table of function
 * pointers by name. Get runs Load once for the process and publishes the table through an atomic
 * pointer, which Loaded reads without starting a load.
 */
#include "platform/backend/audio/MixerLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <string>

namespace backend {

namespace {

constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

std::string loadError;
// Null both before the first attempt and after a failed one; atomic because Loaded reads it
// without passing the once_flag.
std::atomic<const MixerLibrary*> loaded{nullptr};

// F comes from the table's member, so the cast gives its exact type. The compiler cannot check
// that name and member belong together.
template <typename F>
bool Find(void* library, const char* name, F& into) {
    into = reinterpret_cast<F>(dlsym(library, name));
    if (!into) loadError = std::string(kLibrary) + " has no " + name + " (older than 2.6?)";
    return into != nullptr;
}

const MixerLibrary* Load() {
    // RTLD_NOW resolves the library's functions here, so an unresolved one fails the load instead
    // of a later call.
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        loadError = std::string("cannot load ") + kLibrary + " (" + (why ? why : "?") + ")";
        return nullptr;
    }
    static MixerLibrary mix;
    // The chain stops at the first missing function, which loadError then names; the pointers
    // after it stay null, so a partly filled table is not handed out.
    const bool found =
        Find(library, "Mix_Init", mix.Init) && Find(library, "Mix_Quit", mix.Quit) &&
        Find(library, "Mix_OpenAudio", mix.OpenAudio) &&
        Find(library, "Mix_CloseAudio", mix.CloseAudio) &&
        Find(library, "Mix_QuerySpec", mix.QuerySpec) &&
        Find(library, "Mix_AllocateChannels", mix.AllocateChannels) &&
        Find(library, "Mix_MasterVolume", mix.MasterVolume) &&
        Find(library, "Mix_LoadWAV", mix.LoadWAV) &&
        Find(library, "Mix_FreeChunk", mix.FreeChunk) &&
        Find(library, "Mix_GetChunk", mix.GetChunk) &&
        Find(library, "Mix_PlayChannel", mix.PlayChannel) &&
        Find(library, "Mix_HaltChannel", mix.HaltChannel) &&
        Find(library, "Mix_Pause", mix.Pause) && Find(library, "Mix_Resume", mix.Resume) &&
        Find(library, "Mix_Playing", mix.Playing) && Find(library, "Mix_Paused", mix.Paused) &&
        Find(library, "Mix_Volume", mix.Volume) &&
        Find(library, "Mix_RegisterEffect", mix.RegisterEffect) &&
        Find(library, "Mix_UnregisterAllEffects", mix.UnregisterAllEffects) &&
        Find(library, "Mix_LoadMUS", mix.LoadMUS) &&
        Find(library, "Mix_FreeMusic", mix.FreeMusic) &&
        Find(library, "Mix_PlayMusic", mix.PlayMusic) &&
        Find(library, "Mix_HaltMusic", mix.HaltMusic) &&
        Find(library, "Mix_PauseMusic", mix.PauseMusic) &&
        Find(library, "Mix_ResumeMusic", mix.ResumeMusic) &&
        Find(library, "Mix_VolumeMusic", mix.VolumeMusic);
    // Kept loaded for the rest of the process: chunks and effects may outlive any one output.
    return found ? &mix : nullptr;
}

}  // namespace

const MixerLibrary* MixerLibrary::Get(const char** error) {
    static std::once_flag once;
    // A failed load counts as done and is not tried again. Threads arriving meanwhile wait here,
    // so loadError is complete before it is read below.
    std::call_once(once, [] { loaded = Load(); });
    const MixerLibrary* mix = loaded;
    if (!mix && error) *error = loadError.c_str();
    return mix;
}

const MixerLibrary* MixerLibrary::Loaded() {
    return loaded;
}

}  // namespace backend
