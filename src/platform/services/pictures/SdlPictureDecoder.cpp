/*
 * Turns PNG and JPEG bytes into tightly packed RGBA pixels, four bytes to a pixel. Decode() has
 * the header checked first, then picks DecodePng or DecodeJpeg by the format found there. Both
 * compare the size the library reports with that header before they fill the picture, and both
 * answer null with a reason in `error` when they fail.
 */
#include "platform/services/pictures/SdlPictureDecoder.h"

#include <png.h>

#include <cstdio>
#include <cstring>

#include "platform/services/pictures/SdlImageLibrary.h"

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
    // libpng needs the struct zeroed, with its version set, before the first call on it.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    auto picture = std::make_shared<engine::Picture>();
    bool ok = png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) != 0;
    if (ok && (static_cast<int>(image.width) != header.width ||
               static_cast<int>(image.height) != header.height)) {
        // A successful begin leaves libpng state attached to `image`. The finish call would
        // release it, so leaving before that call has to free it here.
        png_image_free(&image);
        error = "the picture's data does not match its header";
        return nullptr;
    }
    if (ok) {
        // The format must be set before PNG_IMAGE_SIZE, which computes from it: 100 by 50 pixels
        // in RGBA give 20000 bytes.
        image.format = PNG_FORMAT_RGBA;
        picture->width = header.width;
        picture->height = header.height;
        picture->rgba.resize(PNG_IMAGE_SIZE(image));
        // The row stride of 0 means rows without padding. No background colour is needed because
        // the output keeps its alpha.
        ok = png_image_finish_read(&image, nullptr, picture->rgba.data(), 0, nullptr) != 0;
    }
    // Reached by a failed begin as well as a failed finish. The message is an array inside
    // `image`, so it can still be read after libpng has released its own state.
    if (!ok) {
        error = std::string("cannot decode the picture: libpng: ") + image.message;
        return nullptr;
    }
    if (image.warning_or_error & PNG_IMAGE_WARNING)
        std::fprintf(stderr, "picture %s: libpng: %s\n", Named(source).c_str(), image.message);
    return picture;
}

// Each SDL object is released on every path out: the stream right after loading, the loaded
// surface right after conversion, the converted one after the copy.
std::shared_ptr<const engine::Picture> DecodeJpeg(std::string_view bytes,
                                                  const engine::PictureHeader& header,
                                                  std::string& error) {
    const SdlImageLibrary* sdl = SdlImageLibrary::Get();
    if (!sdl) {
        error = std::string("cannot decode the picture: no JPEG reader (") +
                SdlImageLibrary::kName + " could not be loaded)";
        return nullptr;
    }
    // The stream reads straight from `bytes` without copying, so it must be closed before they go
    // away.
    SDL_RWops* rw = sdl->rw_from_const_mem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = sdl->get_error();
        return nullptr;
    }
    SDL_Surface* loaded = sdl->load_jpg_rw(rw);
    // The loader leaves the stream open, so it is closed here whether or not loading worked.
    sdl->rw_close(rw);
    if (!loaded) {
        error = std::string("cannot decode the picture: ") + sdl->get_error();
        return nullptr;
    }
    // The decoder reads the size again from the data: it must be what the header said.
    if (loaded->w != header.width || loaded->h != header.height) {
        sdl->free_surface(loaded);
        error = "the picture's data does not match its header";
        return nullptr;
    }
    // RGBA32 names the byte order in memory, R, G, B, A, on either endianness, which is the layout
    // the picture holds.
    SDL_Surface* rgba = sdl->convert_surface_format(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    sdl->free_surface(loaded);
    if (!rgba) {
        error = sdl->get_error();
        return nullptr;
    }
    auto picture = std::make_shared<engine::Picture>();
    picture->width = rgba->w;
    picture->height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    picture->rgba.resize(row * static_cast<std::size_t>(rgba->h));
    sdl->lock_surface(rgba);
    // Copied row by row because a surface's pitch may be larger than width * 4; a single copy
    // would then carry the padding into the picture and shift the later rows.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(picture->rgba.data() + row * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch),
                    row);
    }
    sdl->unlock_surface(rgba);
    sdl->free_surface(rgba);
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
