#pragma once

#include <epoxy/gl.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/Letterbox.h"
#include "platform/backend/render/ParticlePass.h"
#include "platform/backend/render/PictureCache.h"
#include "platform/backend/render/PixelArea.h"
#include "platform/backend/render/RenderStats.h"
#include "platform/backend/render/SceneContents.h"
#include "platform/backend/render/ScenePass.h"
#include "platform/backend/render/TextCache.h"
#include "platform/backend/render/UiPass.h"
#include "platform/engine/World.h"

namespace backend {

// Draws a world into the current GL context: the scene from its camera inside the
// letterboxed canvas area, then the canvases over it.
class Renderer {
  public:
    // Needs a current GL 3.3 core context; nullptr and a reason when the UI's shaders do not
    // build (the scene's are built later, and a failure then is reported once).
    static std::unique_ptr<Renderer> Create(const std::filesystem::path& imagesDir,
                                            engine::PictureDecoder* pictures, std::string& error);

    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the frame into the back buffer. Answers false, having drawn nothing, when the frame
    // is made of canvases alone and they look as they did in the frame before, or when all that
    // changed shows only dimly and waits (below): there is nothing new to show (and the back
    // buffer still holds that frame if nothing swapped since).
    //
    // Where the back buffer keeps its pixels, the part of a scene frame that the UI lets
    // through no more than UiPass::kDimThrough of (the menu under a popup's shades) is drawn
    // only every kDimEvery-th frame, and a UI change that shows only as dimly waits for it;
    // everything brighter is drawn every frame.
    bool Render(engine::World& world, const Letterbox& box);
    // What the last frame drawn changed in the back buffer: all of it, or, for canvases alone
    // over a back buffer that keeps its pixels, where they changed.
    const PixelArea& drawnArea() const { return drawnArea_; }
    // Whether the back buffer keeps the last frame's pixels until the next (a window shown by
    // copying from it rather than swapping, an off-screen surface).
    void SetKeepsBackBuffer(bool keeps) { keepsBackBuffer_ = keeps; }
    // Whether the window's swap waits for the display's vsync.
    void SetSwapsWithVsync(bool waits) { swapsWithVsync_ = waits; }
    // The next frame is drawn whole, whether or not it changed.
    void RedrawWhole() {
        shown_.reset();
        kept_.reset();
    }
    // Whether the last frame drawn was of canvases alone.
    bool canvasesOnly() const { return shown_.has_value(); }
    // Whether the last frame drawn must be shown by copying from the back buffer, which keeps
    // it: the next frame draws only what changed in it.
    bool shownByCopy() const { return shown_.has_value() || kept_.has_value(); }
    const RenderStats& stats() const { return stats_; }

    // Frames handed to GL and not yet drawn, at most, counting the one being recorded.
    // Software GL queues whatever it is given: unchecked, a caller that never swaps (a
    // headless run, a benchmark) has it hold hundreds of frames of binned triangles.
    static constexpr int kFramesInFlight = 2;
    // At 60 frames a second the dim part then moves 15 times a second: at a few levels of 255
    // the eye does not tell that from every frame, and software GL draws a quarter of it.
    static constexpr int kDimEvery = 4;

  private:
    Renderer(const std::filesystem::path& imagesDir, engine::PictureDecoder* pictures)
        : pictures_(imagesDir, pictures) {}
    float ParticleStep(engine::World& world);
    void WaitForFrameSlot();
    bool DrawCanvasesOnly(const Letterbox& box, const engine::Color& background);
    // A frame that keeps the dim part from the one before: only what changed brightly is
    // drawn, the scene again under it. False when nothing was.
    bool DrawBrightChanges(const SceneView& view, const engine::RenderSettings& settings,
                           const Letterbox& box, const PixelArea& hole,
                           const engine::Color& background, float dt);
    // Every drawn frame's end: a GL error said once, and the fence the next frames wait on.
    void EndFrame(engine::World& world);
    // Builds the next of the scene's and particles' programs not built yet, or all of them;
    // answers whether all are there.
    bool BuildScenePrograms(bool all);

    PictureCache pictures_;
    TextCache texts_;
    ScenePass scene_;
    ParticlePass particles_;
    UiPass ui_;
    // The frame of canvases alone that the window shows, while it shows one.
    struct Shown {
        Letterbox box;
        engine::Color background;
        bool Same(const Letterbox& b, const engine::Color& c) const;
    };
    std::optional<Shown> shown_;
    PixelArea drawnArea_;
    bool keepsBackBuffer_ = false;
    bool swapsWithVsync_ = false;
    // The part of a scene frame that the UI hides and the back buffer holds, for the next.
    struct Kept {
        Letterbox box;
        PixelArea hole;
    };
    std::optional<Kept> kept_;
    int dimKeptFrames_ = 0;  // frames since the dim part was last drawn
    SceneContents contents_;
    std::vector<ScenePart> sceneParts_;
    std::vector<PixelArea> partPixels_, compositeAreas_;
    RenderStats stats_;
    GLsync frameDone_[kFramesInFlight] = {};
    long frame_ = 0;
    double lastGameTime_ = -1;
    bool glErrorReported_ = false;
    static constexpr int kScenePrograms = 2;  // the scene's pair, the particles'
    int scenePrograms_ = 0;
    bool sceneProgramsFailed_ = false;
};

}  // namespace backend
