#include "platform/backend/render/Texture.h"

#include <cstdint>

namespace backend {

namespace {

constexpr int kMaxSide = 4096;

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

Texture Upload(const void* rgba, int w, int h, int rowLength) {
    Texture t{0, w, h};
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glGenerateMipmap(GL_TEXTURE_2D);
    return t;
}

}  // namespace

Texture UploadSurface(SDL_Surface* surface, std::string& error) {
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        error = "empty picture";
        return {};
    }
    if (surface->w > kMaxSide || surface->h > kMaxSide) {
        error = "picture of " + std::to_string(surface->w) + "x" + std::to_string(surface->h) +
                " is larger than " + std::to_string(kMaxSide) + " on a side";
        return {};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        error = SDL_GetError();
        return {};
    }
    Premultiply(rgba);
    Texture t = Upload(rgba->pixels, rgba->w, rgba->h, rgba->pitch / 4);
    SDL_FreeSurface(rgba);
    return t;
}

Texture UploadWhite() {
    const std::uint32_t white = 0xffffffffu;
    return Upload(&white, 1, 1, 0);
}

GLuint CreateSampler(GLint wrap) {
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    return sampler;
}

void DeleteTexture(Texture& texture) {
    if (texture.id) glDeleteTextures(1, &texture.id);
    texture = {};
}

}  // namespace backend
