/*
 * Converts SDL surfaces to premultiplied RGBA and uploads them to GL with a full mipmap chain.
 * UploadSurface checks the size, ReadPixels converts and premultiplies, and Upload sends each
 * level, shrinking the image with Halved in between. ReadPixels also serves callers that want the
 * pixels without a texture. The GL functions need a current context, and Upload leaves its texture
 * bound.
 */
#include "platform/backend/render/Texture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/engine/ui/PictureDecoder.h"

namespace backend {

namespace {

// Expects four bytes a pixel with alpha last. Adding 127 rounds to nearest: 200 at alpha 128 gives
// 25727 / 255 = 100. Alpha 255 changes nothing, and alpha 0 clears the colour, so a clear pixel is
// all zeros, as FindInk expects.
void Premultiply(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            std::uint8_t* p = row + x * 4;
            const unsigned a = p[3];
            p[0] = static_cast<std::uint8_t>((p[0] * a + 127) / 255);
            p[1] = static_cast<std::uint8_t>((p[1] * a + 127) / 255);
            p[2] = static_cast<std::uint8_t>((p[2] * a + 127) / 255);
        }
    }
}

// The mipmap levels are made here rather than by glGenerateMipmap: software GL compiles a
// shader for that on first use, a tenth of a second on the way to the first frame.
Texture Upload(PixelImage image) {
    // The full size is recorded before the loop below replaces the image with ever smaller ones.
    Texture t{0, image.width, image.height, NewPixelSerial()};
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    // Unpack settings are shared GL state, so they are set here to match the tightly packed rows.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    for (int level = 0;; ++level) {
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, image.rgba.data());
        // Mipmapped filtering needs every level down to 1x1: a 5x3 image gives 5x3, 2x1 and 1x1.
        if (image.width == 1 && image.height == 1) break;
        image = Halved(image);
    }
    return t;
}

}  // namespace

Texture UploadSurface(SDL_Surface* surface, std::string& error) {
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        error = "empty picture";
        return {};
    }
    // Checked before ReadPixels, so an oversized picture costs no converted copy.
    if (surface->w > engine::kMaxPictureSide || surface->h > engine::kMaxPictureSide) {
        error = "picture of " + std::to_string(surface->w) + "x" + std::to_string(surface->h) +
                " is larger than " + std::to_string(engine::kMaxPictureSide) + " on a side";
        return {};
    }
    PixelImage pixels;
    if (!ReadPixels(surface, pixels, error)) return {};
    return Upload(std::move(pixels));
}

Texture UploadPixels(const PixelImage& pixels) {
    return Upload(pixels);
}

bool ReadPixels(SDL_Surface* surface, PixelImage& out, std::string& error) {
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        error = "empty picture";
        return false;
    }
    // This format puts the bytes in R, G, B, A order on any machine. Premultiplying the copy
    // leaves the caller's surface as it was, and the caller still has to free that one.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        error = SDL_GetError();
        return false;
    }
    Premultiply(rgba);
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h));
    // Copied row by row, because a surface's pitch may be wider than its pixels while the output
    // has no gaps.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(out.rgba.data() + static_cast<std::ptrdiff_t>(y) * rgba->w,
                    static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    out.serial = NewPixelSerial();
    FindInk(out);
    SDL_FreeSurface(rgba);
    return true;
}

PixelImage Halved(const PixelImage& image) {
    PixelImage out;
    out.width = std::max(1, image.width / 2);
    out.height = std::max(1, image.height / 2);
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    // The clamp serves sides of one pixel, where 2 * x + 1 would lie outside and the only column
    // or row counts twice. On a longer odd side the last column or row is left out: width 5 gives
    // 2, from columns 0 to 3.
    const auto at = [&image](int x, int y) {
        x = std::min(x, image.width - 1);
        y = std::min(y, image.height - 1);
        return image.rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                          static_cast<std::size_t>(x)];
    };
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const std::uint32_t four[4] = {at(2 * x, 2 * y), at(2 * x + 1, 2 * y),
                                           at(2 * x, 2 * y + 1), at(2 * x + 1, 2 * y + 1)};
            std::uint32_t mean = 0;
            // Each byte is averaged alone: 10, 20, 30 and 41 give 103 / 4 = 25. Four times 255
            // gives 1022 / 4 = 255, so nothing spills into the next channel. As the colours are
            // premultiplied, clear pixels do not tint the mean.
            for (int shift = 0; shift < 32; shift += 8) {
                unsigned sum = 2;  // rounds to nearest
                for (const std::uint32_t p : four) sum += (p >> shift) & 0xffu;
                mean |= (sum / 4) << shift;
            }
            out.rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) +
                     static_cast<std::size_t>(x)] = mean;
        }
    }
    out.serial = NewPixelSerial();
    FindInk(out);
    return out;
}

Texture UploadWhite() {
    PixelImage white;
    white.width = white.height = 1;
    // All four bytes are equal and alpha is full, so neither byte order nor premultiplying
    // matters.
    white.rgba = {0xffffffffu};
    return Upload(std::move(white));
}

// A bound sampler overrides the texture's own filter and wrap settings, which Upload leaves alone.
// Only the shrinking filter can be chosen, as magnifying has no mipmap modes.
GLuint CreateSampler(GLint wrap, GLint minFilter) {
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, minFilter);
    return sampler;
}

void DeleteTexture(Texture& texture) {
    if (texture.id) glDeleteTextures(1, &texture.id);
    // Resetting the handle makes a second call harmless, but copies of the struct keep the deleted
    // name.
    texture = {};
}

}  // namespace backend
