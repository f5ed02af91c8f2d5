#include "platform/backend/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/engine/render/RenderSettings.h"

namespace backend {

namespace {
constexpr float kMaxParticleStep = 0.1f;
// A frame that has not been drawn after this long is given up on rather than waited for.
constexpr GLuint64 kFrameWaitNanoseconds = 1'000'000'000;
}  // namespace

Renderer::~Renderer() {
    for (GLsync& done : frameDone_) {
        if (done) glDeleteSync(done);
    }
}

void Renderer::WaitForFrameSlot() {
    GLsync& done = frameDone_[frame_ % kFramesInFlight];
    if (!done) return;
    glClientWaitSync(done, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitNanoseconds);
    glDeleteSync(done);
    done = nullptr;
}

std::unique_ptr<Renderer> Renderer::Create(const std::filesystem::path& imagesDir,
                                           engine::PictureDecoder* pictures, std::string& error) {
    std::unique_ptr<Renderer> r(new Renderer(imagesDir, pictures));
    if (!r->ui_.Init(error)) return nullptr;
    return r;
}

bool Renderer::BuildScenePrograms(bool all) {
    while (scenePrograms_ < kScenePrograms && !sceneProgramsFailed_) {
        std::string error;
        const bool built = scenePrograms_ == 0 ? scene_.Init(error) : particles_.Init(error);
        if (!built) {
            std::fprintf(stderr, "renderer: %s; no scene is drawn\n", error.c_str());
            sceneProgramsFailed_ = true;
            break;
        }
        ++scenePrograms_;
        if (!all) break;
    }
    return scenePrograms_ == kScenePrograms;
}

float Renderer::ParticleStep(engine::World& world) {
    // Particles follow game time: they hold still on the pause page and slow down in slow
    // motion, and a frame drawn twice does not age them twice.
    const double now = world.time().gameTime;
    const double step = lastGameTime_ < 0 ? 0 : now - lastGameTime_;
    lastGameTime_ = now;
    return static_cast<float>(std::clamp(step, 0.0, static_cast<double>(kMaxParticleStep)));
}

namespace {

// Clears the bars black and the canvas area to `background`, and leaves the scissor on the
// canvas area when there are bars. Without bars the scissor stays off, as it would defeat the
// fast whole-buffer clear of software GL.
void ClearFrame(const Letterbox& box, const engine::Color& background) {
    const bool bars = box.width != box.windowWidth || box.height != box.windowHeight;
    glDisable(GL_SCISSOR_TEST);
    if (bars) {
        glViewport(0, 0, box.windowWidth, box.windowHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glScissor(box.x, box.glY(), box.width, box.height);
        glEnable(GL_SCISSOR_TEST);
    }
    glViewport(box.x, box.glY(), box.width, box.height);
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The scissor as ClearFrame leaves it: on the canvas area when there are bars, else off.
void RestoreScissor(const Letterbox& box) {
    if (box.width != box.windowWidth || box.height != box.windowHeight) {
        glScissor(box.x, box.glY(), box.width, box.height);
        glEnable(GL_SCISSOR_TEST);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

// The window pixels of a canvas rect, a pixel wider on each side for filtered edges, within
// the canvas area; in GL's bottom-up rows.
PixelArea WindowPixels(const engine::Rect& canvas, const Letterbox& box) {
    const auto lo = [](float v) { return static_cast<int>(std::floor(v)) - 1; };
    const auto hi = [](float v) { return static_cast<int>(std::ceil(v)) + 1; };
    const int x0 = std::max(lo(canvas.x * box.scale), 0);
    const int y0 = std::max(lo(canvas.y * box.scale), 0);
    const int x1 = std::min(hi((canvas.x + canvas.width) * box.scale), box.width);
    const int y1 = std::min(hi((canvas.y + canvas.height) * box.scale), box.height);
    return {box.x + x0, box.glY() + y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

PixelArea ScissorTo(const engine::Rect& canvas, const Letterbox& box) {
    const PixelArea area = WindowPixels(canvas, box);
    glScissor(area.x, area.y, area.width, area.height);
    glEnable(GL_SCISSOR_TEST);
    return area;
}

// The window pixels within `hidden` (canvas units), and the parts of the canvas area around
// them, each with the view narrowed to it; none when too little is hidden to be worth drawing
// the scene once per part.
std::optional<PixelArea> PartsAround(const std::optional<engine::Rect>& hidden,
                                     const SceneView& view, const Letterbox& box,
                                     std::vector<ScenePart>& parts,
                                     std::vector<PixelArea>& pixels) {
    parts.clear();
    pixels.clear();
    if (!hidden) return std::nullopt;
    // Whole pixels within the hidden rect.
    const int x0 = box.x + static_cast<int>(std::ceil(hidden->x * box.scale));
    const int x1 = box.x + static_cast<int>(std::floor((hidden->x + hidden->width) * box.scale));
    const int y0 = box.glY() + static_cast<int>(std::ceil(hidden->y * box.scale));
    const int y1 =
        box.glY() + static_cast<int>(std::floor((hidden->y + hidden->height) * box.scale));
    if (static_cast<long>(x1 - x0) * (y1 - y0) < static_cast<long>(box.width) * box.height / 8) {
        return std::nullopt;
    }
    const int left = box.x, right = box.x + box.width;
    const int bottom = box.glY(), top = box.glY() + box.height;
    const PixelArea around[4] = {{left, bottom, box.width, y0 - bottom},
                                 {left, y1, box.width, top - y1},
                                 {left, y0, x0 - left, y1 - y0},
                                 {x1, y0, right - x1, y1 - y0}};
    for (const PixelArea& a : around) {
        if (a.width <= 0 || a.height <= 0) continue;
        parts.push_back(ScenePart::Of(view, a, box));
        pixels.push_back(a);
    }
    return PixelArea{x0, y0, x1 - x0, y1 - y0};
}

bool Within(const PixelArea& inner, const PixelArea& outer) {
    return outer.x <= inner.x && outer.y <= inner.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The part of `a` within `b`, if any.
std::optional<PixelArea> Overlap(const PixelArea& a, const PixelArea& b) {
    const int x0 = std::max(a.x, b.x), x1 = std::min(a.x + a.width, b.x + b.width);
    const int y0 = std::max(a.y, b.y), y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return PixelArea{x0, y0, x1 - x0, y1 - y0};
}

bool SameBox(const Letterbox& a, const Letterbox& b) {
    return a.windowWidth == b.windowWidth && a.windowHeight == b.windowHeight && a.x == b.x &&
           a.y == b.y && a.width == b.width && a.height == b.height;
}

// Clears only these parts of the canvas area.
void ClearParts(const std::vector<PixelArea>& parts, const engine::Color& background) {
    glEnable(GL_SCISSOR_TEST);
    glClearColor(background.r, background.g, background.b, 1);
    for (const PixelArea& a : parts) {
        glScissor(a.x, a.y, a.width, a.height);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}

PixelArea WholeWindow(const Letterbox& box) {
    return {0, 0, box.windowWidth, box.windowHeight};
}

}  // namespace

bool Renderer::Render(engine::World& world, const Letterbox& box) {
    WaitForFrameSlot();
    stats_ = {};
    pictures_.NextFrame(&world.pictures());
    texts_.NextFrame();
    scene_.NextFrame();
    contents_.Gather(world);
    glDepthMask(GL_TRUE);
    // The first frame, the loading page, needs only the UI's textured program: the plain one
    // draws in the frame after it, and the scene's programs are built in the frames after
    // that, one a frame, or all at once by a frame that shows a scene.
    const bool plainLate = ui_.BuildPlainLate(box);
    const bool sceneReady = ((frame_ > 0 && !plainLate) || contents_.camera) &&
                            BuildScenePrograms(contents_.camera != nullptr);
    const engine::RenderSettings& settings = world.renderSettings();
    // The fog colour is also the sky, so the far end of the tunnel melts into it.
    const engine::Color background =
        settings.fog || !contents_.camera ? settings.fogColor : contents_.camera->background;
    const float dt = ParticleStep(world);
    ui_.Collect(contents_.canvases, box, pictures_, texts_, stats_);

    if (!contents_.camera) {
        if (!DrawCanvasesOnly(box, background)) return false;
    } else {
        shown_.reset();
        drawnArea_ = WholeWindow(box);
        const float aspect = static_cast<float>(box.width) / static_cast<float>(box.height);
        const SceneView view = SceneView::Of(*contents_.camera, aspect, settings);
        // Where the UI hides the scene (a popup's panel over the shaded menu) it is not drawn:
        // software GL pays for every pixel it covers.
        const std::optional<engine::Rect> hidden = sceneReady ? ui_.SceneHidden() : std::nullopt;
        const std::optional<PixelArea> hole =
            PartsAround(hidden, view, box, sceneParts_, partPixels_);
        // A back buffer that keeps its pixels still holds the hidden part from the frame
        // before, when the UI put the same there: then nothing is drawn there at all. Frames
        // that keep it are shown by copying, which keeps the back buffer as it is; that gives
        // up a display's vsync, so not where the swap waits for one.
        const bool keep = hole && keepsBackBuffer_ && !swapsWithVsync_;
        const bool keptBefore =
            keep && kept_ && SameBox(kept_->box, box) && Within(*hole, kept_->hole);
        // The dim part around the hidden one may be kept too, for a few frames.
        const bool keepDim = keptBefore && dimKeptFrames_ + 1 < kDimEvery && ui_.SceneDim();
        // What changes lately is drawn straight, under or over the layer where that goes over
        // the whole canvas area, else on parts of its own; under shades that let the scene
        // through only dimly it waits in the layer with the rest.
        ui_.PrepareOverScene(box, stats_, keepDim, !hole || !ui_.SceneDim(), !hole);
        if (keepDim && ui_.LayerKept()) {
            ++dimKeptFrames_;
            if (!DrawBrightChanges(view, settings, box, *hole, background, dt)) return false;
            EndFrame(world);
            return true;
        }
        dimKeptFrames_ = 0;
        const bool reuse = keptBefore && ui_.LayerKept();
        if (reuse) {
            // Where the layer changed within the hidden part it goes over what the window
            // showed there: what it hides, it hides whatever that is.
            compositeAreas_ = partPixels_;
            for (const engine::Rect& part : ui_.redrawnParts()) {
                if (const auto in = Overlap(WindowPixels(part, box), *hole)) {
                    compositeAreas_.push_back(*in);
                }
            }
            ClearParts(partPixels_, background);
            RestoreScissor(box);
        } else {
            ClearFrame(box, background);
        }
        if (hole && sceneParts_.empty()) {
            // The UI hides the whole canvas area (an opaque screen over the backdrop).
            particles_.Draw(contents_.particleSystems, view, settings, dt, sceneParts_, stats_,
                            false);
        } else if (sceneReady) {
            scene_.Draw(contents_, view, settings, pictures_, sceneParts_, stats_);
            particles_.Draw(contents_.particleSystems, view, settings, dt, sceneParts_, stats_);
            if (!sceneParts_.empty()) RestoreScissor(box);
        }
        ui_.DrawOverScene(box, reuse ? &compositeAreas_ : nullptr, stats_);
        glDisable(GL_SCISSOR_TEST);
        kept_.reset();
        if (keep) kept_ = Kept{box, *hole};
    }
    EndFrame(world);
    return true;
}

void Renderer::EndFrame(engine::World& world) {
    if (const GLenum e = glGetError(); e != GL_NO_ERROR && !glErrorReported_) {
        glErrorReported_ = true;
        std::fprintf(stderr, "renderer: GL error 0x%x in frame %ld (reported once)\n", e,
                     world.time().frame);
    }
    frameDone_[frame_++ % kFramesInFlight] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

bool Renderer::DrawBrightChanges(const SceneView& view, const engine::RenderSettings& settings,
                                 const Letterbox& box, const PixelArea& hole,
                                 const engine::Color& background, float dt) {
    // Each part that changed is drawn whole again, the scene under it too where it reaches
    // out of the hidden part (which the layer covers alone).
    sceneParts_.clear();
    partPixels_.clear();
    compositeAreas_.clear();
    for (const engine::Rect& part : ui_.redrawnParts()) {
        const PixelArea a = WindowPixels(part, box);
        if (a.width <= 0 || a.height <= 0) continue;
        compositeAreas_.push_back(a);
        if (Within(a, hole)) continue;
        partPixels_.push_back(a);
        sceneParts_.push_back(ScenePart::Of(view, a, box));
    }
    if (sceneParts_.empty()) {
        particles_.Draw(contents_.particleSystems, view, settings, dt, sceneParts_, stats_, false);
    } else {
        ClearParts(partPixels_, background);
        scene_.Draw(contents_, view, settings, pictures_, sceneParts_, stats_);
        particles_.Draw(contents_.particleSystems, view, settings, dt, sceneParts_, stats_);
    }
    if (compositeAreas_.empty()) return false;
    RestoreScissor(box);
    ui_.DrawOverScene(box, &compositeAreas_, stats_);
    glDisable(GL_SCISSOR_TEST);
    int x0 = box.windowWidth, y0 = box.windowHeight, x1 = 0, y1 = 0;
    for (const PixelArea& a : compositeAreas_) {
        x0 = std::min(x0, a.x), y0 = std::min(y0, a.y);
        x1 = std::max(x1, a.x + a.width), y1 = std::max(y1, a.y + a.height);
    }
    drawnArea_ = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

bool Renderer::Shown::Same(const Letterbox& b, const engine::Color& c) const {
    return SameBox(b, box) && c.r == background.r && c.g == background.g && c.b == background.b;
}

bool Renderer::DrawCanvasesOnly(const Letterbox& box, const engine::Color& background) {
    const bool same = shown_ && shown_->Same(box, background);
    const std::optional<engine::Rect> changed = ui_.Changed();
    if (same && !changed) return false;
    if (same && keepsBackBuffer_) {
        glViewport(box.x, box.glY(), box.width, box.height);
        drawnArea_ = ScissorTo(*changed, box);
        // Under a UI that hides the whole canvas (the loading page's backdrop) nothing needs
        // clearing. Software GL clears within a scissor by drawing, with code it builds the
        // first time: the loading page's first change would stall some 50 ms for it.
        const std::optional<engine::Rect> hidden = ui_.SceneHidden();
        const bool covered = hidden && hidden->x <= 0 && hidden->y <= 0 &&
                             hidden->x + hidden->width >= engine::Canvas::kWidth &&
                             hidden->y + hidden->height >= engine::Canvas::kHeight;
        if (!covered) {
            glClearColor(background.r, background.g, background.b, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
    } else {
        drawnArea_ = WholeWindow(box);
        ClearFrame(box, background);
    }
    ui_.Draw(box, stats_);
    ui_.ForgetLayer();
    glDisable(GL_SCISSOR_TEST);
    shown_ = Shown{box, background};
    return true;
}

}  // namespace backend
