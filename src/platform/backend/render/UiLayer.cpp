#include "platform/backend/render/UiLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/backend/render/Shaders.h"

namespace backend {

UiLayer::~UiLayer() {
    Release();
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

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
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
        glBindVertexArray(0);
    }
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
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
    tiles_.assign(
        static_cast<std::size_t>(((width + kTile - 1) / kTile) * ((height + kTile - 1) / kTile)),
        0);
    return true;
}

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
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

void UiLayer::ClearPart(const engine::Rect& part, const Letterbox& box) {
    // A pixel more on each side for filtered edges; rows counted from the bottom, as the
    // canvas counts them.
    const int x0 = std::max(static_cast<int>(std::floor(part.x * box.scale)) - 1, 0);
    const int y0 = std::max(static_cast<int>(std::floor(part.y * box.scale)) - 1, 0);
    const int x1 =
        std::min(static_cast<int>(std::ceil((part.x + part.width) * box.scale)) + 1, width_);
    const int y1 =
        std::min(static_cast<int>(std::ceil((part.y + part.height) * box.scale)) + 1, height_);
    glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

long UiLayer::Cover(const Letterbox& box, const std::vector<engine::Rect>& covered) {
    const int columns = (box.width + kTile - 1) / kTile, rows = (box.height + kTile - 1) / kTile;
    nextTiles_.assign(static_cast<std::size_t>(std::max(columns * rows, 0)), 0);
    for (const engine::Rect& r : covered) {
        // Pixels the quad reaches, a pixel more for filtered edges, as tiles.
        const int x0 = std::max(static_cast<int>(std::floor(r.x * box.scale)) - 1, 0) / kTile;
        const int y0 = std::max(static_cast<int>(std::floor(r.y * box.scale)) - 1, 0) / kTile;
        const int x1 =
            std::min(static_cast<int>(std::ceil((r.x + r.width) * box.scale)) + 1, box.width) - 1;
        const int y1 =
            std::min(static_cast<int>(std::ceil((r.y + r.height) * box.scale)) + 1, box.height) - 1;
        if (x1 < 0 || y1 < 0) continue;
        for (int y = y0; y <= std::min(y1 / kTile, rows - 1); ++y) {
            for (int x = x0; x <= std::min(x1 / kTile, columns - 1); ++x) {
                nextTiles_[static_cast<std::size_t>(y * columns + x)] = 1;
            }
        }
    }
    long area = 0;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            if (!nextTiles_[static_cast<std::size_t>(y * columns + x)]) continue;
            area += static_cast<long>(std::min(kTile, box.width - x * kTile)) *
                    std::min(kTile, box.height - y * kTile);
        }
    }
    return area;
}

void UiLayer::End(const Letterbox& box) {
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(box.x, box.glY(), box.width, box.height);
    valid_ = true;
    if (nextTiles_ == tiles_) return;
    tiles_ = nextTiles_;
    // One quad per run of covered tiles in a row.
    const int columns = (width_ + kTile - 1) / kTile, rows = (height_ + kTile - 1) / kTile;
    vertices_.clear();
    const auto quad = [this](int x0, int y0, int x1, int y1) {
        const float fx0 = static_cast<float>(x0), fy0 = static_cast<float>(y0);
        const float fx1 = static_cast<float>(std::min(x1, width_));
        const float fy1 = static_cast<float>(std::min(y1, height_));
        const float corners[12] = {fx0, fy0, fx1, fy0, fx1, fy1, fx1, fy1, fx0, fy1, fx0, fy0};
        vertices_.insert(vertices_.end(), corners, corners + 12);
    };
    for (int y = 0; y < rows; ++y) {
        const std::uint8_t* row = &tiles_[static_cast<std::size_t>(y * columns)];
        for (int x = 0; x < columns;) {
            if (!row[x]) {
                ++x;
                continue;
            }
            int end = x;
            while (end < columns && row[end]) ++end;
            quad(x * kTile, y * kTile, end * kTile, (y + 1) * kTile);
            x = end;
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                 vertices_.data(), GL_STATIC_DRAW);
}

void UiLayer::Composite(const Letterbox& box, const std::vector<PixelArea>* parts,
                        RenderStats& stats) {
    if (!valid_ || vertices_.empty()) return;
    glUseProgram(program_.id());
    glUniform2f(sizeUniform_, static_cast<float>(width_), static_cast<float>(height_));
    glUniform2f(originUniform_, static_cast<float>(box.x), static_cast<float>(box.glY()));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindSampler(0, 0);
    glBindVertexArray(vertexArray_);
    const auto count = static_cast<GLsizei>(vertices_.size() / 2);
    if (!parts) {
        glDrawArrays(GL_TRIANGLES, 0, count);
        ++stats.uiDrawCalls;
    } else {
        glEnable(GL_SCISSOR_TEST);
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
