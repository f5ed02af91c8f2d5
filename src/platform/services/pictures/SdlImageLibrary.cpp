/*
 * Binds SDL_image's JPEG reader and the SDL calls it needs into a table of function pointers at
 * run time. Get() passes Load() to LoadOnce; Load() opens the library, then resolves each name.
 * When either step fails, one line goes to standard error and the result is nullptr, which callers
 * must check for.
 */
#include "platform/services/pictures/SdlImageLibrary.h"

#include <cstdio>

#include "platform/services/LoadedLibrary.h"

namespace services {

namespace {

const SdlImageLibrary* Load() {
    LoadedLibrary library;
    const char* why = nullptr;
    if (!library.Open(SdlImageLibrary::kName, why)) {
        std::fprintf(stderr, "pictures: cannot load %s (%s); JPEG pictures are not shown\n",
                     SdlImageLibrary::kName, why);
        return nullptr;
    }
    // SDL's own calls are found through SDL_image, which links it.
    static SdlImageLibrary image;
    // A missing name ends the chain and leaves the pointers after it null, so a partly filled
    // table must not be returned; it is static, so a returned pointer stays valid.
    const bool found = library.Find("IMG_LoadJPG_RW", image.load_jpg_rw) &&
                       library.Find("SDL_RWFromConstMem", image.rw_from_const_mem) &&
                       library.Find("SDL_RWclose", image.rw_close) &&
                       library.Find("SDL_GetError", image.get_error) &&
                       library.Find("SDL_ConvertSurfaceFormat", image.convert_surface_format) &&
                       library.Find("SDL_LockSurface", image.lock_surface) &&
                       library.Find("SDL_UnlockSurface", image.unlock_surface) &&
                       library.Find("SDL_FreeSurface", image.free_surface);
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
    return LoadOnce(Load);
}

}  // namespace services
