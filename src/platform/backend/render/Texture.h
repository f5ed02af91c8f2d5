#pragma once

#include <SDL.h>
#include <epoxy/gl.h>

#include <string>

namespace backend {

// A GL texture holding premultiplied RGBA, so edges of pictures and glyphs filter cleanly.
struct Texture {
    GLuint id = 0;
    int width = 0;
    int height = 0;
    explicit operator bool() const { return id != 0; }
};

// Uploads any SDL surface, with mipmaps so shrunken pictures and text do not shimmer. How it
// wraps is the sampler's business: the scene repeats (scrolling strips), the UI clamps.
// Answers an empty texture and a reason when it cannot.
Texture UploadSurface(SDL_Surface* surface, std::string& error);
Texture UploadWhite();
void DeleteTexture(Texture& texture);

// A sampler object with trilinear filtering.
GLuint CreateSampler(GLint wrap);

}  // namespace backend
