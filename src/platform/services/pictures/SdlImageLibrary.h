#pragma once

#include <SDL_image.h>

namespace services {

// SDL_image's JPEG reader and the few SDL calls around it, loaded the first time a JPEG is
// decoded: SDL_image brings SDL and a dozen codec libraries with it, which the pictures the
// game ships (all PNG) never need.
struct SdlImageLibrary {
    static constexpr const char* kName = "libSDL2_image-2.0.so.0";

    decltype(&IMG_LoadJPG_RW) load_jpg_rw;
    decltype(&SDL_RWFromConstMem) rw_from_const_mem;
    decltype(&SDL_RWclose) rw_close;
    decltype(&SDL_GetError) get_error;
    decltype(&SDL_ConvertSurfaceFormat) convert_surface_format;
    decltype(&SDL_LockSurface) lock_surface;
    decltype(&SDL_UnlockSurface) unlock_surface;
    decltype(&SDL_FreeSurface) free_surface;

    // The library, loaded on the first call; nullptr when it cannot be loaded (said once on
    // standard error), and then no JPEG is decoded.
    static const SdlImageLibrary* Get();
};

}  // namespace services
