#include "platform/services/pictures/SdlPictureDecoder.h"

#include <SDL_image.h>
#include <png.h>

#include <cstdio>
#include <cstring>

namespace services {

namespace {

std::string Named(std::string_view source) {
    return std::string(source.empty() ? std::string_view("(unnamed)") : source);
}

// libpng's own reader, so that what it says (a damaged chunk, a bad checksum) is ours to
// report with the picture's name instead of going to the terminal on its own.
std::shared_ptr<const engine::Picture> DecodePng(std::string_view bytes,
                                                 const engine::PictureHeader& header,
                                                 std::string_view source, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    auto picture = std::make_shared<engine::Picture>();
    bool ok = png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) != 0;
    if (ok && (static_cast<int>(image.width) != header.width ||
               static_cast<int>(image.height) != header.height)) {
        png_image_free(&image);
        error = "the picture's data does not match its header";
        return nullptr;
    }
    if (ok) {
        image.format = PNG_FORMAT_RGBA;
        picture->width = header.width;
        picture->height = header.height;
        picture->rgba.resize(PNG_IMAGE_SIZE(image));
        ok = png_image_finish_read(&image, nullptr, picture->rgba.data(), 0, nullptr) != 0;
    }
    if (!ok) {
        error = std::string("cannot decode the picture: libpng: ") + image.message;
        return nullptr;
    }
    if (image.warning_or_error & PNG_IMAGE_WARNING)
        std::fprintf(stderr, "picture %s: libpng: %s\n", Named(source).c_str(), image.message);
    return picture;
}

std::shared_ptr<const engine::Picture> DecodeJpeg(std::string_view bytes,
                                                  const engine::PictureHeader& header,
                                                  std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_Surface* loaded = IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    if (!loaded) {
        error = std::string("cannot decode the picture: ") + IMG_GetError();
        return nullptr;
    }
    // The decoder reads the size again from the data: it must be what the header said.
    if (loaded->w != header.width || loaded->h != header.height) {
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

}  // namespace

std::shared_ptr<const engine::Picture> SdlPictureDecoder::Decode(std::string_view bytes,
                                                                 std::string_view source,
                                                                 std::string& error) {
    const auto header = ReadPictureHeader(bytes, error);
    if (!header) return nullptr;
    return header->format == PictureHeader::Format::Png ? DecodePng(bytes, *header, source, error)
                                                        : DecodeJpeg(bytes, *header, error);
}

}  // namespace services
