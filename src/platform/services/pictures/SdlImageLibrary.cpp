#include "platform/services/pictures/SdlImageLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <mutex>

namespace services {

namespace {

template <typename F>
bool Find(void* library, const char* name, F& into) {
    into = reinterpret_cast<F>(dlsym(library, name));
    return into != nullptr;
}

const SdlImageLibrary* Load() {
    void* library = dlopen(SdlImageLibrary::kName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "pictures: cannot load %s (%s); JPEG pictures are not shown\n",
                     SdlImageLibrary::kName, dlerror());
        return nullptr;
    }
    // SDL's own calls are found through SDL_image, which links it.
    static SdlImageLibrary image;
    const bool found = Find(library, "IMG_LoadJPG_RW", image.load_jpg_rw) &&
                       Find(library, "SDL_RWFromConstMem", image.rw_from_const_mem) &&
                       Find(library, "SDL_RWclose", image.rw_close) &&
                       Find(library, "SDL_GetError", image.get_error) &&
                       Find(library, "SDL_ConvertSurfaceFormat", image.convert_surface_format) &&
                       Find(library, "SDL_LockSurface", image.lock_surface) &&
                       Find(library, "SDL_UnlockSurface", image.unlock_surface) &&
                       Find(library, "SDL_FreeSurface", image.free_surface);
    if (!found) {
        std::fprintf(stderr,
                     "pictures: %s is not a usable SDL_image; JPEG pictures are not shown\n",
                     SdlImageLibrary::kName);
        return nullptr;
    }
    // Kept loaded for the rest of the process.
    return &image;
}

}  // namespace

const SdlImageLibrary* SdlImageLibrary::Get() {
    static std::once_flag once;
    static const SdlImageLibrary* loaded = nullptr;
    std::call_once(once, [] { loaded = Load(); });
    return loaded;
}

}  // namespace services
