#pragma once

#include <epoxy/gl.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/backend/Letterbox.h"
#include "platform/backend/render/ParticlePass.h"
#include "platform/backend/render/PictureCache.h"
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
    // Needs a current GL 3.3 core context; nullptr and a reason when the shaders do not build.
    static std::unique_ptr<Renderer> Create(const std::filesystem::path& imagesDir,
                                            std::string& error);

    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Render(engine::World& world, const Letterbox& box);
    const RenderStats& stats() const { return stats_; }

    // Frames handed to GL and not yet drawn, at most, counting the one being recorded.
    // Software GL queues whatever it is given: unchecked, a caller that never swaps (a
    // headless run, a benchmark) has it hold hundreds of frames of binned triangles.
    static constexpr int kFramesInFlight = 2;

  private:
    explicit Renderer(const std::filesystem::path& imagesDir) : pictures_(imagesDir) {}
    float ParticleStep(engine::World& world);
    void WaitForFrameSlot();

    PictureCache pictures_;
    TextCache texts_;
    ScenePass scene_;
    ParticlePass particles_;
    UiPass ui_;
    SceneContents contents_;
    RenderStats stats_;
    GLsync frameDone_[kFramesInFlight] = {};
    long frame_ = 0;
    double lastGameTime_ = -1;
    bool glErrorReported_ = false;
};

}  // namespace backend
