#include "platform/backend/render/UiPass.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/render/Shaders.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"

namespace backend {

using engine::Rect;
using engine::Vec2;

namespace {

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

UiPass::UiPass() : sampler_(CreateSampler(GL_CLAMP_TO_EDGE)) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    auto attribute = [stride](GLuint index, GLint size, GLenum type, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, type, type == GL_UNSIGNED_BYTE, stride,
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, GL_FLOAT, offsetof(Vertex, position));
    attribute(1, 2, GL_FLOAT, offsetof(Vertex, uv));
    attribute(2, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    attribute(3, 2, GL_FLOAT, offsetof(Vertex, local));
    attribute(4, 4, GL_FLOAT, offsetof(Vertex, shape));
    glBindVertexArray(0);
}

UiPass::~UiPass() {
    glDeleteSamplers(1, &sampler_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

bool UiPass::Program::Init(bool textured, std::string& error) {
    if (!shader.Build(textured ? "textured ui" : "ui", shaders::kUiVertex, shaders::kUiFragment,
                      error, textured ? "#define TEXTURED 1\n" : "")) {
        return false;
    }
    canvasToClip = shader.Uniform("uCanvasToClip");
    pixel = shader.Uniform("uPixel");
    glUseProgram(shader.id());
    if (textured) glUniform1i(shader.Uniform("uTexture"), 0);
    return true;
}

bool UiPass::Init(std::string& error) {
    return plain_.Init(false, error) && textured_.Init(true, error);
}

void UiPass::Draw(const std::vector<const engine::Canvas*>& canvases, const Letterbox& box,
                  PictureCache& pictures, TextCache& texts, RenderStats& stats) {
    vertices_.clear();
    runs_.clear();
    white_ = pictures.white().id;
    // One reference captured keeps the visitor small enough to need no allocation.
    struct Frame {
        UiPass& pass;
        const Letterbox& box;
        PictureCache& pictures;
        TextCache& texts;
    } frame{*this, box, pictures, texts};
    for (const engine::Canvas* canvas : canvases) {
        canvas->gameObject()->Visit(false, [&frame](const engine::GameObject& g) {
            const auto* graphic = g.GetComponent<engine::Graphic>();
            if (!graphic || !graphic->enabled() || !(graphic->color.a > 0)) return;
            const auto* rt = g.GetComponent<engine::RectTransform>();
            if (!rt) return;
            const Rect rect = rt->CanvasRect();
            if (!(rect.width > 0) || !(rect.height > 0)) return;
            if (const auto* image = dynamic_cast<const engine::Image*>(graphic)) {
                frame.pass.AddImage(*image, rect, frame.pictures);
            } else if (const auto* text = dynamic_cast<const engine::Text*>(graphic)) {
                frame.pass.AddText(*text, rect, frame.box, frame.texts);
            }
        });
    }
    stats.uiQuads += static_cast<int>(vertices_.size() / 6);
    if (vertices_.empty()) return;

    for (const Program* p : {&plain_, &textured_}) {
        glUseProgram(p->shader.id());
        glUniform2f(p->canvasToClip, 2.0f / engine::Canvas::kWidth, 2.0f / engine::Canvas::kHeight);
        glUniform1f(p->pixel, 1.0f / box.scale);
    }
    const Program* using_ = &textured_;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, sampler_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    for (const Run& run : runs_) {
        const Program* wanted = run.texture == white_ ? &plain_ : &textured_;
        if (wanted != using_) {
            using_ = wanted;
            glUseProgram(using_->shader.id());
        }
        if (run.texture != white_) glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
        ++stats.uiDrawCalls;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

void UiPass::AddImage(const engine::Image& image, const Rect& rect, PictureCache& pictures) {
    if (image.type == engine::Image::Type::Filled && !(image.fillAmount > 0)) return;
    GLuint texture = white_;
    Rect whole = rect;
    if (!image.sprite.empty()) {
        if (const Texture* t = pictures.Get(image.sprite)) {
            texture = t->id;
            if (image.preserveAspect) {
                whole =
                    FitAspect(rect, static_cast<float>(t->width) / static_cast<float>(t->height));
            }
        }
    }
    Shape shape{whole, std::min({image.cornerRadius, whole.width * 0.5f, whole.height * 0.5f}), 1};
    const bool radial = image.type == engine::Image::Type::Filled &&
                        image.fillMethod == engine::Image::FillMethod::Radial360;
    if (radial) shape.radialFill = std::min(image.fillAmount, 1.0f);
    AddQuad(FilledQuad(image, whole), image.color, shape, texture);
}

void UiPass::AddText(const engine::Text& text, const Rect& rect, const Letterbox& box,
                     TextCache& texts) {
    const Vec2 uiScale = UiScaleOf(*text.gameObject());
    if (!(uiScale.x > 0) || !(uiScale.y > 0)) return;
    // Set at the unscaled size; a scale tween then stretches the texture instead of setting
    // the string again every frame.
    TextStyle style;
    style.pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * box.scale));
    style.fontSize = text.fontSize;
    style.wrapWidth = static_cast<int>(std::lround(rect.width / uiScale.x));
    style.lineAlign = LineAlignOf(text.alignment);
    style.bold = text.bold;
    if (style.pixelSize <= 0) return;
    const Texture* t = texts.Get(text, style);
    if (!t) return;
    const Vec2 block =
        Vec2(static_cast<float>(t->width), static_cast<float>(t->height)) / box.scale * uiScale;
    Vec2 at = AnchorText(rect, block, text.alignment);
    if (uiScale == Vec2(1.0f)) {
        // Whole pixels keep glyphs sharp.
        at = glm::round(at * box.scale) / box.scale;
    }
    const UiQuad quad{Rect{at.x, at.y, block.x, block.y}};
    AddQuad(quad, text.color, Shape{quad.rect, 0, 1}, t->id);
}

void UiPass::AddQuad(const UiQuad& q, const engine::Color& c, const Shape& shape, GLuint texture) {
    if (runs_.empty() || runs_.back().texture != texture) {
        runs_.push_back({texture, static_cast<GLint>(vertices_.size()), 0});
    }
    const std::uint8_t color[4] = {Byte(c.r * c.a), Byte(c.g * c.a), Byte(c.b * c.a), Byte(c.a)};
    const Vec2 centre = shape.rect.center();
    const float hw = shape.rect.width * 0.5f, hh = shape.rect.height * 0.5f;
    const float x0 = q.rect.x, y0 = q.rect.y, x1 = q.rect.x + q.rect.width,
                y1 = q.rect.y + q.rect.height;
    // Canvas y goes up, picture rows go down: the top edge shows v0.
    const float corners[6][4] = {{x0, y0, q.u0, q.v1}, {x1, y0, q.u1, q.v1}, {x1, y1, q.u1, q.v0},
                                 {x1, y1, q.u1, q.v0}, {x0, y1, q.u0, q.v0}, {x0, y0, q.u0, q.v1}};
    for (const auto& k : corners) {
        vertices_.push_back({{k[0], k[1]},
                             {k[2], k[3]},
                             {color[0], color[1], color[2], color[3]},
                             {k[0] - centre.x, k[1] - centre.y},
                             {hw, hh, shape.radius, shape.radialFill}});
    }
    runs_.back().count += 6;
}

}  // namespace backend
