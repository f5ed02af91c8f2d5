#include "platform/services/pictures/SdlPictureDecoder.h"

#include <SDL_image.h>

#include <cstring>

namespace services {

std::shared_ptr<const engine::Picture> SdlPictureDecoder::Decode(std::string_view bytes,
                                                                 std::string& error) {
    const auto header = ReadPictureHeader(bytes, error);
    if (!header) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_Surface* loaded =
        header->format == PictureHeader::Format::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    if (!loaded) {
        error = std::string("cannot decode the picture: ") + IMG_GetError();
        return nullptr;
    }
    // The decoder reads the size again from the data: it must be what the header said.
    if (loaded->w != header->width || loaded->h != header->height) {
        SDL_FreeSurface(loaded);
        error = "the picture's data does not match its header";
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = SDL_GetError();
        return nullptr;
    }
    auto picture = std::make_shared<engine::Picture>();
    picture->width = rgba->w;
    picture->height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    picture->rgba.resize(row * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(picture->rgba.data() + row * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch),
                    row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return picture;
}

}  // namespace services
