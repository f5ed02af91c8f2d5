#pragma once

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <string>

#include "platform/backend/render/UiAtlas.h"

namespace backend {

// A GL texture holding premultiplied RGBA, so edges of pictures and glyphs filter cleanly.
struct Texture {
    GLuint id = 0;
    int width = 0;
    int height = 0;
    // Shared with no other upload, so that a picture replaced under a reused GL name still
    // counts as new.
    std::uint64_t serial = 0;
    explicit operator bool() const { return id != 0; }
};

// Uploads any SDL surface, with mipmaps so shrunken pictures and text do not shimmer. How it
// wraps is the sampler's business: the scene repeats (scrolling strips), the UI clamps.
// Answers an empty texture and a reason when it cannot.
Texture UploadSurface(SDL_Surface* surface, std::string& error);
Texture UploadWhite();
// Premultiplied pixels as they are, with mipmaps.
Texture UploadPixels(const PixelImage& pixels);
// The surface's pixels as premultiplied RGBA, with a new serial; false and a reason when it
// cannot be converted.
bool ReadPixels(SDL_Surface* surface, PixelImage& out, std::string& error);
// Half the size (a side of one stays one), each pixel the mean of the two by two it covers,
// as a mipmap level is made; with a new serial.
PixelImage Halved(const PixelImage& image);
void DeleteTexture(Texture& texture);

// A sampler object; trilinear unless told otherwise.
GLuint CreateSampler(GLint wrap, GLint minFilter = GL_LINEAR_MIPMAP_LINEAR);

}  // namespace backend
