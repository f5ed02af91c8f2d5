#include "platform/backend/render/UiPass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/backend/render/Shaders.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"

namespace backend {

using engine::Rect;
using engine::Vec2;

namespace {

// Marks a texture's serial among the pixel serials.
constexpr std::uint64_t kTextureSource = std::uint64_t{1} << 63;

// Quads that let through less than this share of what lies under them hide it: it cannot
// move their pixels by half a level of 255.
constexpr float kHidingThrough = 0.5f / 255.0f;

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

UiPass::UiPass()
    : atlasSampler_(CreateSampler(GL_CLAMP_TO_EDGE, GL_LINEAR)),
      pictureSampler_(CreateSampler(GL_CLAMP_TO_EDGE)) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    auto attribute = [](GLuint index, GLint size, GLenum type, std::size_t offset) {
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
    white_.width = white_.height = 1;
    white_.rgba.assign(1, 0xFFFFFFFFu);
    white_.serial = NewPixelSerial();
}

UiPass::~UiPass() {
    glDeleteSamplers(1, &atlasSampler_);
    glDeleteSamplers(1, &pictureSampler_);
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

UiPass::Look UiPass::LookOf(const Pending& p, std::uint64_t source) {
    const Rect& s = p.shape.rect;
    return {p.quad.rect,
            {p.quad.u0, p.quad.v0, p.quad.u1, p.quad.v1},
            p.color,
            {s.x, s.y, s.width, s.height, p.shape.radius, p.shape.radialFill},
            source};
}

bool UiPass::Look::operator==(const Look& o) const {
    return rect.x == o.rect.x && rect.y == o.rect.y && rect.width == o.rect.width &&
           rect.height == o.rect.height && std::equal(uv, uv + 4, o.uv) && color.r == o.color.r &&
           color.g == o.color.g && color.b == o.color.b && color.a == o.color.a &&
           std::equal(shape, shape + 6, o.shape) && source == o.source;
}

void UiPass::Collect(const std::vector<const engine::Canvas*>& canvases, const Letterbox& box,
                     PictureCache& pictures, TextCache& texts, RenderStats& stats) {
    atlas_.NextFrame();
    whiteSlot_ = plainDrawn_ ? nullptr : atlas_.Place(white_);
    pending_.clear();
    looks_.swap(lastLooks_);
    looks_.clear();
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
                frame.pass.AddImage(*image, rect, frame.box, frame.pictures);
            } else if (const auto* text = dynamic_cast<const engine::Text*>(graphic)) {
                frame.pass.AddText(*text, rect, frame.box, frame.texts);
            }
        });
    }
    evens_.clear();
    for (const Pending& p : pending_) evens_.push_back(EvenRects(p, box));
    lastGroups_.swap(groups_);
    groups_.assign(pending_.size(), Group::Layer);
    if (looks_.size() == lastLooks_.size() && changedAgo_.size() == looks_.size()) {
        for (std::size_t k = 0; k < looks_.size(); ++k) {
            changedAgo_[k] =
                looks_[k] == lastLooks_[k] ? std::min(changedAgo_[k] + 1, kLivelyFrames) : 0;
        }
    } else {
        // Another list: what changed is redrawn in the layer, and nothing counts as lively.
        changedAgo_.assign(looks_.size(), kLivelyFrames);
    }
    stats.uiQuads += static_cast<int>(pending_.size());
}

namespace {

Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width);
    const float y1 = std::max(a.y + a.height, b.y + b.height);
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

// The part of both; empty when they do not overlap.
Rect Intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return Rect{x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

// Window pixels of a canvas rect, as far as it lies on the canvas.
long PixelsOf(const Rect& r, const Letterbox& box) {
    const Rect on = Intersection(r, Rect{0, 0, engine::Canvas::kWidth, engine::Canvas::kHeight});
    return std::lround(on.width * on.height * box.scale * box.scale);
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool Contains(const Rect& outer, const Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// What of `part` lies around `hole` (which lies within it): below, above, left and right; some
// may be empty.
std::array<Rect, 4> Around(const Rect& part, const Rect& hole) {
    const float x0 = hole.x, x1 = hole.x + hole.width;
    const float y0 = hole.y, y1 = hole.y + hole.height;
    const float px1 = part.x + part.width, py1 = part.y + part.height;
    return {Rect{part.x, part.y, part.width, y0 - part.y}, Rect{part.x, y1, part.width, py1 - y1},
            Rect{part.x, y0, x0 - part.x, y1 - y0}, Rect{x1, y0, px1 - x1, y1 - y0}};
}

bool Empty(const Rect& r) {
    return !(r.width > 0) || !(r.height > 0);
}

// Parts that overlap become one, so that no pixel is drawn twice (those that only touch stay
// apart: a part around a hidden rect would grow back over it).
void MergeOverlapping(std::vector<Rect>& parts) {
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < parts.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                if (!Overlap(parts[i], parts[j])) continue;
                parts[i] = Union(parts[i], parts[j]);
                parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
                break;
            }
        }
    }
}

}  // namespace

void UiPass::ChangedParts(std::vector<Rect>& parts, std::vector<Rect>* dim) const {
    // From the first quad that differs on, the rest may have moved up or down the list: all of
    // them count, as they were and as they are, except those that look the same at the same
    // place in both lists.
    // Where the quads over a change that look as they did hide it, it does not show, then or
    // now (a pulsing glow under a popup's panel).
    parts.clear();
    const auto bright = [this, &parts, dim](const Rect& r, std::size_t at) {
        const std::optional<Rect> faint =
            dim ? HiddenPart(r, at + 1, true, kDimThrough) : std::nullopt;
        if (!faint) {
            parts.push_back(r);
            return;
        }
        dim->push_back(*faint);
        for (const Rect& a : Around(r, *faint)) {
            if (!Empty(a)) parts.push_back(a);
        }
    };
    const auto add = [this, &bright](const Rect& r, std::size_t at) {
        if (Empty(r)) return;
        const std::optional<Rect> hidden = HiddenPart(r, at + 1, true, kHidingThrough);
        if (!hidden) {
            bright(r, at);
            return;
        }
        for (const Rect& a : Around(r, *hidden)) {
            if (!Empty(a)) bright(a, at);
        }
    };
    // Only the layer's quads count: one drawn straight in both frames changes nothing in it,
    // and one that moves into it or out of it changes it where it is and where it was.
    const std::size_t common = std::min(looks_.size(), lastLooks_.size());
    for (std::size_t i = 0; i < common; ++i) {
        const bool now = groups_[i] == Group::Layer, before = lastGroups_[i] == Group::Layer;
        if (!now && !before) continue;
        if (now && before && looks_[i] == lastLooks_[i]) continue;
        add(looks_[i].rect, i);
        add(lastLooks_[i].rect, i);
    }
    for (std::size_t i = common; i < looks_.size(); ++i) {
        if (groups_[i] == Group::Layer) add(looks_[i].rect, i);
    }
    for (std::size_t i = common; i < lastLooks_.size(); ++i) {
        if (lastGroups_[i] == Group::Layer) add(lastLooks_[i].rect, i);
    }
    MergeOverlapping(parts);
    if (dim) MergeOverlapping(*dim);
}

std::optional<Rect> UiPass::HiddenPart(const Rect& area, std::size_t first, bool steadyOnly,
                                       float most) const {
    // Each even quad's rect within the area is a candidate: hidden where the quads that cover
    // all of it evenly let through too little.
    std::optional<Rect> best;
    float bestArea = 0;
    for (std::size_t k = first; k < pending_.size(); ++k) {
        if (steadyOnly && !Steady(k)) continue;
        for (int c = 0; c < evens_[k].count; ++c) {
            const Rect candidate = Intersection(area, evens_[k].rects[c]);
            const float size = candidate.width * candidate.height;
            if (!(size > bestArea)) continue;
            float through = 1;
            for (std::size_t j = first; j < pending_.size() && !(through < most); ++j) {
                if ((!steadyOnly || Steady(j)) && evens_[j].Covers(candidate)) {
                    through *= 1 - std::min(pending_[j].color.a, 1.0f);
                }
            }
            if (through < most) {
                best = candidate;
                bestArea = size;
            }
        }
    }
    return best;
}

std::optional<Rect> UiPass::SceneHidden() const {
    return HiddenPart(Rect{0, 0, engine::Canvas::kWidth, engine::Canvas::kHeight}, 0, false,
                      kHidingThrough);
}

bool UiPass::SceneDim() const {
    const Rect canvas{0, 0, engine::Canvas::kWidth, engine::Canvas::kHeight};
    const std::optional<Rect> dim = HiddenPart(canvas, 0, false, kDimThrough);
    return dim && Contains(*dim, canvas);
}

std::optional<Rect> UiPass::Changed() {
    ChangedParts(parts_);
    if (parts_.empty()) return std::nullopt;
    Rect all = parts_.front();
    for (const Rect& r : parts_) all = Union(all, r);
    return all;
}

void UiPass::Draw(const Letterbox& box, RenderStats& stats) {
    if (pending_.empty()) return;
    Upload();
    DrawRuns(box, runs_, stats);
}

namespace {

// Areas that overlap become the one that holds both: a pixel in two would be drawn twice.
void MergeOverlapping(std::vector<PixelArea>& areas) {
    const auto overlap = [](const PixelArea& a, const PixelArea& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    };
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < areas.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                if (!overlap(areas[i], areas[j])) continue;
                PixelArea& a = areas[i];
                const PixelArea& b = areas[j];
                const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
                const int x1 = std::max(a.x + a.width, b.x + b.width);
                const int y1 = std::max(a.y + a.height, b.y + b.height);
                a = {x0, y0, x1 - x0, y1 - y0};
                areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
                break;
            }
        }
    }
}

}  // namespace

void UiPass::GroupLively(const Letterbox& box, bool underOrOver) {
    // A pixel more on each side for filtered edges.
    const float pad = 1.0f / box.scale;
    const auto overlap = [this, pad](std::size_t a, std::size_t b) {
        const Rect& r = pending_[a].quad.rect;
        return Overlap(Rect{r.x - pad, r.y - pad, r.width + 2 * pad, r.height + 2 * pad},
                       pending_[b].quad.rect);
    };
    const auto lively = [this](std::size_t k) { return changedAgo_[k] < kLivelyFrames; };
    // Under the layer when everything below it that it overlaps is too; over the layer when
    // everything above it that it overlaps is too. So whatever two quads overlap are still
    // drawn in their order.
    for (std::size_t k = 0; k < pending_.size() && underOrOver; ++k) {
        if (!lively(k)) continue;
        bool under = true;
        for (std::size_t i = 0; i < k && under; ++i) {
            under = groups_[i] == Group::Under || !overlap(k, i);
        }
        if (under) groups_[k] = Group::Under;
    }
    for (std::size_t k = pending_.size(); k-- > 0 && underOrOver;) {
        if (!lively(k) || groups_[k] == Group::Under) continue;
        bool over = true;
        for (std::size_t j = k + 1; j < pending_.size() && over; ++j) {
            over = groups_[j] == Group::Over || !overlap(k, j);
        }
        if (over) groups_[k] = Group::Over;
    }
    // What is left between the layer's quads (a pulse under a popup's shade) is drawn on
    // parts of its own, with them, where it shows: else the layer would be redrawn for it
    // every frame. Where the quads over it hide it, it is left out of the layer and shows
    // nowhere, as before.
    const long most = static_cast<long>(box.width) * box.height / kApartShareOfCanvas;
    for (std::size_t k = 0; k < pending_.size(); ++k) {
        if (!lively(k) || groups_[k] != Group::Layer) continue;
        const Rect& r = pending_[k].quad.rect;
        const std::optional<Rect> hidden = HiddenPart(r, k + 1, true, kHidingThrough);
        const std::array<Rect, 4> around = hidden ? Around(r, *hidden) : std::array<Rect, 4>{r};
        const std::size_t before = apartPixels_.size();
        long pixels = 0;
        for (const Rect& piece : around) {
            if (Empty(piece)) continue;
            const PixelArea a = LayerPixels(piece, box.scale, box.width, box.height);
            if (a.width <= 0 || a.height <= 0) continue;
            apartPixels_.push_back(a);
            pixels += static_cast<long>(a.width) * a.height;
        }
        if (pixels > most) {
            apartPixels_.resize(before);
            continue;
        }
        groups_[k] = Group::Apart;
    }
    MergeOverlapping(apartPixels_);
    for (const PixelArea& a : apartPixels_) {
        apartRects_.push_back(Rect{
            static_cast<float>(a.x) / box.scale, static_cast<float>(a.y) / box.scale,
            static_cast<float>(a.width) / box.scale, static_cast<float>(a.height) / box.scale});
    }
}

void UiPass::DrawApart(const Letterbox& box, RenderStats& stats) {
    for (std::size_t i = 0; i < apartPixels_.size(); ++i) {
        // Only the quads that reach the part, each run of them from one texture in a draw.
        apartRuns_.clear();
        for (std::size_t k = 0; k < pending_.size(); ++k) {
            if (groups_[k] != Group::Layer && groups_[k] != Group::Apart) continue;
            if (!Overlap(pending_[k].quad.rect, apartRects_[i])) continue;
            const Run& of = QuadRun(k);
            const auto first = static_cast<GLint>(6 * k);
            if (apartRuns_.empty() || apartRuns_.back().texture != of.texture ||
                apartRuns_.back().first + apartRuns_.back().count != first) {
                apartRuns_.push_back({of.texture, of.sampler, first, 0});
            }
            apartRuns_.back().count += 6;
        }
        const PixelArea& a = apartPixels_[i];
        glEnable(GL_SCISSOR_TEST);
        glScissor(box.x + a.x, box.glY() + a.y, a.width, a.height);
        DrawRuns(box, apartRuns_, stats);
    }
    if (!apartPixels_.empty()) glDisable(GL_SCISSOR_TEST);
}

const UiPass::Run& UiPass::QuadRun(std::size_t k) const {
    const auto first = static_cast<GLint>(6 * k);
    const auto it = std::upper_bound(runs_.begin(), runs_.end(), first,
                                     [](GLint f, const Run& r) { return f < r.first; });
    return *(it - 1);
}

void UiPass::Upload() {
    WriteQuads();
    // The buffer may hold these quads already: a HUD that looks as it did costs no upload.
    if (vertices_.empty() ||
        (vertices_.size() == uploaded_.size() &&
         std::memcmp(vertices_.data(), uploaded_.data(), vertices_.size() * sizeof(Vertex)) == 0)) {
        return;
    }
    uploaded_ = vertices_;
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
}

void UiPass::UseForQuads(const Letterbox& box) {
    for (const Program* p : {&plain_, &textured_}) {
        glUseProgram(p->shader.id());
        glUniform2f(p->canvasToClip, 2.0f / engine::Canvas::kWidth, 2.0f / engine::Canvas::kHeight);
        glUniform1f(p->pixel, 1.0f / box.scale);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray_);
}

bool UiPass::BuildPlainLate(const Letterbox& box) {
    if (plainDrawn_ || !whiteDrawn_) return false;
    plainDrawn_ = true;
    // The first quad's first triangle, in the window with the state every plain quad is drawn
    // with, within an empty scissor: built, and nothing drawn.
    UseForQuads(box);
    glUseProgram(plain_.shader.id());
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 0, 0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    return true;
}

void UiPass::DrawRuns(const Letterbox& box, const std::vector<Run>& runs, RenderStats& stats,
                      std::size_t firstQuad) {
    if (runs.empty()) return;
    UseForQuads(box);
    const Program* using_ = &textured_;
    const auto from = static_cast<GLint>(firstQuad * 6);
    for (const Run& run : runs) {
        if (run.first + run.count <= from) continue;
        const Program* wanted = run.texture ? &textured_ : &plain_;
        if (wanted != using_) {
            using_ = wanted;
            glUseProgram(using_->shader.id());
        }
        if (run.texture) {
            glBindTexture(GL_TEXTURE_2D, run.texture);
            glBindSampler(0, run.sampler);
        }
        const GLint first = std::max(run.first, from);
        glDrawArrays(GL_TRIANGLES, first, run.first + run.count - first);
        ++stats.uiDrawCalls;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

void UiPass::PrepareOverScene(const Letterbox& box, RenderStats& stats, bool deferDim, bool lively,
                              bool underOrOver) {
    overScene_ = OverScene::Nothing;
    layerKept_ = false;
    apartRects_.clear();
    apartPixels_.clear();
    if (pending_.empty()) {
        ForgetLayer();
        return;
    }
    if (lively) GroupLively(box, underOrOver);
    // Pixels blended a frame, straight over the scene against through the layer: the layer
    // costs its composite over the pixels its quads reach, the quads again where they
    // changed, and those drawn straight beside it. A HUD of a few small things that change
    // every frame is cheaper drawn straight.
    ChangedParts(parts_, deferDim ? &deferred_ : nullptr);
    if (!deferDim && !deferred_.empty()) {
        parts_.insert(parts_.end(), deferred_.begin(), deferred_.end());
        deferred_.clear();
        MergeOverlapping(parts_);
    }
    covered_.clear();
    long direct = 0, redraw = 0, straight = 0;
    for (std::size_t k = 0; k < pending_.size(); ++k) {
        const Rect& rect = pending_[k].quad.rect;
        const long pixels = PixelsOf(rect, box);
        direct += pixels;
        if (groups_[k] == Group::Under || groups_[k] == Group::Over) {
            straight += pixels;
            continue;
        }
        for (const Rect& part : apartRects_) straight += PixelsOf(Intersection(rect, part), box);
        if (groups_[k] == Group::Apart) continue;
        covered_.push_back(rect);
        for (const Rect& part : parts_) redraw += PixelsOf(Intersection(rect, part), box);
    }
    overScene_ = OverScene::Straight;
    // The layer is a screen of memory: worth it only where it saves a good part of a screen's
    // blending each frame (not for a HUD's few plates).
    const long saved = direct - (layer_.Cover(box, covered_, apartPixels_) + redraw + straight);
    if (saved <= static_cast<long>(box.width) * box.height / 12) {
        ForgetLayer();
        apartRects_.clear();
        apartPixels_.clear();
        return;
    }
    const bool held = layer_.Holds(box);
    if (!held) deferred_.clear();
    // The vertices of what is drawn straight, and of what is redrawn in the layer.
    Upload();
    if (held && parts_.empty()) {
        overScene_ = OverScene::Layer;
        layerKept_ = true;
        return;
    }
    if (!layer_.Begin(box)) {
        deferred_.clear();
        apartRects_.clear();
        apartPixels_.clear();
        return;
    }
    ++stats.uiLayerPasses;
    if (!held) {
        layer_.ClearAll();
        DrawRuns(box, RunsOf(Group::Layer), stats);
    } else {
        // Each part by itself: two small things that move apart (a glow at the bottom, an
        // icon at the side) need not redraw everything between them.
        for (const Rect& part : parts_) RedrawPart(part, box, stats);
    }
    layer_.End(box);
    overScene_ = OverScene::Layer;
    layerKept_ = held;
}

void UiPass::DrawOverScene(const Letterbox& box, const std::vector<PixelArea>* parts,
                           RenderStats& stats) {
    if (overScene_ == OverScene::Layer) {
        DrawRuns(box, RunsOf(Group::Under), stats);
        layer_.Composite(box, parts, stats);
        DrawApart(box, stats);
        DrawRuns(box, RunsOf(Group::Over), stats);
    } else if (overScene_ == OverScene::Straight) {
        Draw(box, stats);
    }
}

UiPass::Even UiPass::EvenRects(const Pending& p, const Letterbox& box) {
    Even even;
    if (p.source.slot || p.source.texture || !(p.color.a > 0) || p.shape.radialFill < 1) {
        return even;
    }
    // Clear of the pixels its edges share with what lies under it, and of the corners.
    const float edge = 2.0f / box.scale, corner = p.shape.radius + edge;
    const Rect& s = p.shape.rect;
    Rect wide{s.x + corner, s.y + edge, s.width - 2 * corner, s.height - 2 * edge};
    const Rect tall{s.x + edge, s.y + corner, s.width - 2 * edge, s.height - 2 * corner};
    if (p.shape.radius <= 0) {
        // A square quad shares no pixel with anything at the canvas's edges: it covers evenly
        // out to those (a full-screen shade covers the whole canvas).
        const float x0 = s.x <= 0 ? s.x : s.x + edge, y0 = s.y <= 0 ? s.y : s.y + edge;
        const float x1 =
            s.x + s.width >= engine::Canvas::kWidth ? s.x + s.width : s.x + s.width - edge;
        const float y1 =
            s.y + s.height >= engine::Canvas::kHeight ? s.y + s.height : s.y + s.height - edge;
        wide = Rect{x0, y0, x1 - x0, y1 - y0};
    }
    for (const Rect& r : {wide, tall}) {
        const Rect inner = Intersection(p.quad.rect, r);
        if (!Empty(inner)) even.rects[even.count++] = inner;
        if (p.shape.radius <= 0) break;
    }
    return even;
}

bool UiPass::Even::Covers(const Rect& r) const {
    for (int c = 0; c < count; ++c) {
        if (Contains(rects[c], r)) return true;
    }
    return false;
}

void UiPass::RedrawPart(const Rect& part, const Letterbox& box, RenderStats& stats) {
    // Under a plain opaque quad (a popup's panel) nothing below it shows: there only it and
    // what lies over it are drawn again, and everything only around it.
    for (std::size_t k = pending_.size(); k-- > 0;) {
        if (groups_[k] != Group::Layer || evens_[k].count == 0 || !(pending_[k].color.a >= 1)) {
            continue;
        }
        Rect hidden{};
        for (int c = 0; c < evens_[k].count; ++c) {
            const Rect in = Intersection(part, evens_[k].rects[c]);
            if (in.width * in.height > hidden.width * hidden.height) hidden = in;
        }
        if (hidden.width * hidden.height < 0.25f * part.width * part.height) continue;
        for (const Rect& r : Around(part, hidden)) {
            if (Empty(r)) continue;
            layer_.ClearPart(r, box);
            DrawRuns(box, RunsOf(Group::Layer), stats);
        }
        layer_.ClearPart(hidden, box);
        DrawRuns(box, RunsOf(Group::Layer), stats, k);
        return;
    }
    layer_.ClearPart(part, box);
    DrawRuns(box, RunsOf(Group::Layer), stats);
}

void UiPass::AddImage(const engine::Image& image, const Rect& rect, const Letterbox& box,
                      PictureCache& pictures) {
    if (image.type == engine::Image::Type::Filled && !(image.fillAmount > 0)) return;
    Source source;
    std::uint64_t sourceId = 0;
    const PixelImage* drawn = nullptr;  // the atlas picture, if any
    Rect whole = rect;
    if (!image.sprite.empty()) {
        int width = 0, height = 0;
        if (const PixelImage* small = pictures.SmallPixels(image.sprite)) {
            width = small->width, height = small->height;
            if (image.preserveAspect) {
                whole = FitAspect(rect, static_cast<float>(width) / static_cast<float>(height));
            }
            // The atlas has no mipmaps: a picture drawn smaller comes from a smaller copy,
            // picked as a mipmap level would be.
            const float shrink = std::max(static_cast<float>(width) / (whole.width * box.scale),
                                          static_cast<float>(height) / (whole.height * box.scale));
            const int level = shrink > 1 ? static_cast<int>(std::lround(std::log2(shrink))) : 0;
            drawn = pictures.SmallPixels(image.sprite, level);
            source.slot = atlas_.Place(*drawn);
            sourceId = drawn->serial;
        } else if (const Texture* t = pictures.Get(image.sprite)) {
            source.texture = t;
            sourceId = kTextureSource | t->serial;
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
    const UiQuad quad = source.slot && image.type == engine::Image::Type::Simple
                            ? InkOf(whole, *drawn)
                            : FilledQuad(image, whole);
    pending_.push_back({quad, image.color, shape, source});
    looks_.push_back(LookOf(pending_.back(), sourceId));
}

void UiPass::AddText(const engine::Text& text, const Rect& rect, const Letterbox& box,
                     TextCache& texts) {
    const Vec2 uiScale = UiScaleOf(*text.gameObject());
    if (!(uiScale.x > 0) || !(uiScale.y > 0)) return;
    // Set at the unscaled size; a scale tween then stretches the picture instead of setting
    // the string again every frame.
    TextStyle style;
    style.pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * box.scale));
    style.fontSize = text.fontSize;
    style.wrapWidth = static_cast<int>(std::lround(rect.width / uiScale.x));
    style.lineAlign = LineAlignOf(text.alignment);
    style.bold = text.bold;
    if (style.pixelSize <= 0) return;
    const PixelImage* pixels = texts.Get(text, style);
    if (!pixels) return;
    const AtlasSlot* slot = atlas_.Place(*pixels);
    if (!slot) return;
    const Vec2 block = Vec2(static_cast<float>(pixels->width), static_cast<float>(pixels->height)) /
                       box.scale * uiScale;
    Vec2 at = AnchorText(rect, block, text.alignment);
    if (uiScale == Vec2(1.0f)) {
        // Whole pixels keep glyphs sharp.
        at = glm::round(at * box.scale) / box.scale;
    }
    if (text.shadowColor.a > 0) {
        Vec2 shadowAt = at + text.shadowOffset * uiScale;
        if (uiScale == Vec2(1.0f)) shadowAt = glm::round(shadowAt * box.scale) / box.scale;
        const Rect shadowRect{shadowAt.x, shadowAt.y, block.x, block.y};
        pending_.push_back({InkOf(shadowRect, *pixels), text.shadowColor, Shape{shadowRect, 0, 1},
                            Source{slot, nullptr}});
        looks_.push_back(LookOf(pending_.back(), pixels->serial));
    }
    const Rect blockRect{at.x, at.y, block.x, block.y};
    pending_.push_back(
        {InkOf(blockRect, *pixels), text.color, Shape{blockRect, 0, 1}, Source{slot, nullptr}});
    looks_.push_back(LookOf(pending_.back(), pixels->serial));
}

UiQuad UiPass::InkOf(const Rect& rect, const PixelImage& pixels) {
    if (!pixels.inked) return UiQuad{rect};
    return InkQuad(rect, pixels.width, pixels.height, pixels.inkX, pixels.inkY, pixels.inkWidth,
                   pixels.inkHeight);
}

void UiPass::WriteQuads() {
    vertices_.clear();
    runs_.clear();
    for (std::vector<Run>& runs : groupRuns_) runs.clear();
    for (std::size_t k = 0; k < pending_.size(); ++k) {
        const Pending& p = pending_[k];
        GLuint texture = 0, sampler = 0;
        if (p.source.slot) {
            texture = p.source.slot->texture;
            sampler = atlasSampler_;
        } else if (p.source.texture) {
            texture = p.source.texture->id;
            sampler = pictureSampler_;
        } else if (whiteSlot_) {
            texture = whiteSlot_->texture;
            sampler = atlasSampler_;
            whiteDrawn_ = true;
        }
        const auto first = static_cast<GLint>(vertices_.size());
        if (runs_.empty() || runs_.back().texture != texture) {
            runs_.push_back({texture, sampler, first, 0});
        }
        std::vector<Run>& group = groupRuns_[static_cast<int>(groups_[k])];
        if (group.empty() || group.back().texture != texture ||
            group.back().first + group.back().count != first) {
            group.push_back({texture, sampler, first, 0});
        }
        WriteQuad(p, whiteSlot_);
        runs_.back().count += 6;
        group.back().count += 6;
    }
    WriteUnder();
}

void UiPass::WriteUnder() {
    // Under the layer, where the steady quads over a plain quad hide it (a pulsing glow under
    // its button) it is not drawn: the layer's composite covers that part whatever lies there.
    // Its pieces around that part go after every quad's vertices.
    std::vector<Run>& under = groupRuns_[static_cast<int>(Group::Under)];
    if (under.empty()) return;
    under.clear();
    for (std::size_t k = 0; k < pending_.size(); ++k) {
        if (groups_[k] != Group::Under) continue;
        const Pending& p = pending_[k];
        const Run& of = QuadRun(k);
        const bool plain = !p.source.slot && !p.source.texture;
        const std::optional<Rect> hidden =
            plain ? HiddenPart(p.quad.rect, k + 1, true, kHidingThrough) : std::nullopt;
        auto first = static_cast<GLint>(6 * k);
        GLsizei count = 6;
        if (hidden) {
            first = static_cast<GLint>(vertices_.size());
            for (const Rect& piece : Around(p.quad.rect, *hidden)) {
                if (Empty(piece)) continue;
                Pending part = p;
                part.quad.rect = piece;
                WriteQuad(part, whiteSlot_);
            }
            count = static_cast<GLsizei>(vertices_.size()) - first;
            if (count == 0) continue;
        }
        if (under.empty() || under.back().texture != of.texture ||
            under.back().first + under.back().count != first) {
            under.push_back({of.texture, of.sampler, first, 0});
        }
        under.back().count += count;
    }
}

void UiPass::WriteQuad(const Pending& p, const AtlasSlot* white) {
    const engine::Color& c = p.color;
    const UiQuad& q = p.quad;
    const std::uint8_t color[4] = {Byte(c.r * c.a), Byte(c.g * c.a), Byte(c.b * c.a), Byte(c.a)};
    const Vec2 centre = p.shape.rect.center();
    const float hw = p.shape.rect.width * 0.5f, hh = p.shape.rect.height * 0.5f;
    const float x0 = q.rect.x, y0 = q.rect.y, x1 = q.rect.x + q.rect.width,
                y1 = q.rect.y + q.rect.height;
    // Texture coordinates of the quad's part of its picture, wherever the picture lies.
    float u0 = q.u0, v0 = q.v0, u1 = q.u1, v1 = q.v1;
    if (!p.source.slot && !p.source.texture && white) {
        // The texel's centre everywhere: exactly white.
        u0 = u1 = (static_cast<float>(white->x) + 0.5f) / static_cast<float>(white->textureWidth);
        v0 = v1 = (static_cast<float>(white->y) + 0.5f) / static_cast<float>(white->textureHeight);
    } else if (const AtlasSlot* s = p.source.slot) {
        const auto w = static_cast<float>(s->textureWidth),
                   h = static_cast<float>(s->textureHeight);
        const auto sx = static_cast<float>(s->x), sy = static_cast<float>(s->y);
        const auto sw = static_cast<float>(s->width), sh = static_cast<float>(s->height);
        u0 = (sx + q.u0 * sw) / w, u1 = (sx + q.u1 * sw) / w;
        v0 = (sy + q.v0 * sh) / h, v1 = (sy + q.v1 * sh) / h;
    }
    // Canvas y goes up, picture rows go down: the top edge shows v0.
    const float corners[6][4] = {{x0, y0, u0, v1}, {x1, y0, u1, v1}, {x1, y1, u1, v0},
                                 {x1, y1, u1, v0}, {x0, y1, u0, v0}, {x0, y0, u0, v1}};
    for (const auto& k : corners) {
        vertices_.push_back({{k[0], k[1]},
                             {k[2], k[3]},
                             {color[0], color[1], color[2], color[3]},
                             {k[0] - centre.x, k[1] - centre.y},
                             {hw, hh, p.shape.radius, p.shape.radialFill}});
    }
}

}  // namespace backend
