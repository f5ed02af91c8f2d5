/*
 * Keeps the UI's pixels in an offscreen texture and blends them over the window. In a frame, Cover
 * first works out which layer pixels the composite will touch; Begin then binds the texture's
 * framebuffer, a clear and the caller's draws fill it, and End returns to the window and marks the
 * content valid. Composite draws nothing until that mark is set. Cover needs no GL objects, so its
 * area can be weighed before the texture is made or resized.
 */
#include "platform/backend/render/UiLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/backend/render/Shaders.h"

namespace backend {

// Rounds outward, adds a pixel on each side, then clamps to the layer. With x 10.5, width 20 and
// scale 2, the edges 21 and 61 become 20 and 62, so 42 columns. A rect wholly outside gives a zero
// width or height, never a negative one, though its corner may lie past the layer.
PixelArea LayerPixels(const engine::Rect& r, float scale, int width, int height) {
    const int x0 = std::max(static_cast<int>(std::floor(r.x * scale)) - 1, 0);
    const int y0 = std::max(static_cast<int>(std::floor(r.y * scale)) - 1, 0);
    const int x1 = std::min(static_cast<int>(std::ceil((r.x + r.width) * scale)) + 1, width);
    const int y1 = std::min(static_cast<int>(std::ceil((r.y + r.height) * scale)) + 1, height);
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

UiLayer::~UiLayer() {
    Release();
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

// Drops only what depends on the size; the program and vertex objects outlive a resize. Zeroing
// the names makes a second call harmless, and clearing `valid_` stops Composite from using a
// texture that is gone.
void UiLayer::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    framebuffer_ = texture_ = 0;
    width_ = height_ = 0;
    valid_ = false;
}

bool UiLayer::Make(int width, int height) {
    Release();
    if (!program_.id()) {
        // Built on first use: a menu without canvases over a scene never pays for it.
        std::string error;
        if (!program_.Build("ui layer", shaders::kUiLayerVertex, shaders::kUiLayerFragment,
                            error)) {
            std::fprintf(stderr, "renderer: the UI layer is off: %s\n", error.c_str());
            return false;
        }
        sizeUniform_ = program_.Uniform("uSize");
        originUniform_ = program_.Uniform("uOrigin");
        glUseProgram(program_.id());
        glUniform1i(program_.Uniform("uLayer"), 0);
        glGenVertexArrays(1, &vertexArray_);
        glGenBuffers(1, &vertexBuffer_);
        glBindVertexArray(vertexArray_);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        glEnableVertexAttribArray(0);
        // The vertex array remembers the buffer bound at this moment, so MakeQuads can refill that
        // buffer later without setting the attribute again.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
        glBindVertexArray(0);
    }
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // The storage starts with undefined content. Release has already cleared `valid_`, so Holds
    // stays false and the caller knows to clear the whole layer.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        std::fprintf(stderr, "renderer: the UI layer is off: its framebuffer is incomplete\n");
        Release();
        return false;
    }
    width_ = width, height_ = height;
    return true;
}

// Remakes the texture only when the canvas size changed or none exists. One failure sets `broken_`
// for good, so neither the build nor its message is repeated each frame.
bool UiLayer::Begin(const Letterbox& box) {
    if (broken_) return false;
    if (!framebuffer_ || width_ != box.width || height_ != box.height) {
        if (!Make(box.width, box.height)) {
            broken_ = true;
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    return true;
}

void UiLayer::ClearAll() {
    // glClear obeys the scissor, so one left on would limit the clear to its box.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Needs Begin first, since the area is clamped to the size stored there. The scissor stays on
// after the clear to confine the draws that follow, until End or ClearAll turns it off.
void UiLayer::ClearPart(const engine::Rect& part, const Letterbox& box) {
    const PixelArea a = LayerPixels(part, box.scale, width_, height_);
    glScissor(a.x, a.y, a.width, a.height);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

long UiLayer::Cover(const Letterbox& box, const std::vector<engine::Rect>& covered,
                    const std::vector<PixelArea>& apart) {
    const auto same = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    };
    // The rects are compared exactly and in order, so an unchanged UI reuses the last areas and
    // their sum.
    if (box.width == coverWidth_ && box.height == coverHeight_ && apart == lastApart_ &&
        covered.size() == lastCovered_.size() &&
        std::equal(covered.begin(), covered.end(), lastCovered_.begin(), same)) {
        return coverArea_;
    }
    lastCovered_ = covered;
    lastApart_ = apart;
    coverWidth_ = box.width, coverHeight_ = box.height;
    reached_.clear();
    for (const engine::Rect& r : covered) {
        const PixelArea a = LayerPixels(r, box.scale, box.width, box.height);
        if (a.width > 0 && a.height > 0) reached_.push_back(a);
    }
    cover_ = union_.Of(reached_);
    // Each cut replaces the areas by what remains of them outside it, with `cut_` as the scratch
    // list for the swap. A 100 by 50 area with a 10 by 10 cut inside it leaves 5000 - 100 = 4900
    // pixels.
    for (const PixelArea& cut : apart) {
        cut_.clear();
        for (const PixelArea& a : cover_) AppendOutside(a, cut, cut_);
        cover_.swap(cut_);
    }
    coverArea_ = 0;
    for (const PixelArea& a : cover_) coverArea_ += static_cast<long>(a.width) * a.height;
    return coverArea_;
}

void UiLayer::End(const Letterbox& box) {
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The window's viewport starts at the letterbox's corner, while the layer's started at 0, 0.
    glViewport(box.x, box.glY(), box.width, box.height);
    valid_ = true;
}

void UiLayer::MakeQuads() {
    // Remembers which areas the buffer holds, so Composite uploads again only after the cover
    // changes. Each area becomes two triangles, 12 floats in layer pixels.
    drawnCover_ = cover_;
    vertices_.clear();
    for (const PixelArea& a : cover_) {
        const auto x0 = static_cast<float>(a.x), y0 = static_cast<float>(a.y);
        const auto x1 = static_cast<float>(a.x + a.width), y1 = static_cast<float>(a.y + a.height);
        const float corners[12] = {x0, y0, x1, y0, x1, y1, x1, y1, x0, y1, x0, y0};
        vertices_.insert(vertices_.end(), corners, corners + 12);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                 vertices_.data(), GL_STATIC_DRAW);
}

void UiLayer::Composite(const Letterbox& box, const std::vector<PixelArea>* parts,
                        RenderStats& stats) {
    if (!valid_) return;
    if (cover_ != drawnCover_) MakeQuads();
    if (vertices_.empty()) return;
    glUseProgram(program_.id());
    glUniform2f(sizeUniform_, static_cast<float>(width_), static_cast<float>(height_));
    glUniform2f(originUniform_, static_cast<float>(box.x), static_cast<float>(box.glY()));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The layer's colour is already multiplied by its alpha, so it is added whole: a texel of 0.5
    // with alpha 0.5 over 0.2 gives 0.5 + 0.2 * 0.5 = 0.6.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // A sampler object left on this unit by the UI's own draws would override the texture's
    // nearest filtering.
    glBindSampler(0, 0);
    glBindVertexArray(vertexArray_);
    const auto count = static_cast<GLsizei>(vertices_.size() / 2);
    if (!parts) {
        glDrawArrays(GL_TRIANGLES, 0, count);
        ++stats.uiDrawCalls;
    } else {
        glEnable(GL_SCISSOR_TEST);
        // The scissor takes these areas as window pixels, with no letterbox offset added. They
        // must not overlap, or shared pixels would be blended twice; an empty list draws nothing.
        for (const PixelArea& a : *parts) {
            glScissor(a.x, a.y, a.width, a.height);
            glDrawArrays(GL_TRIANGLES, 0, count);
            ++stats.uiDrawCalls;
        }
        glDisable(GL_SCISSOR_TEST);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace backend
