#pragma once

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

    void Render(engine::World& world, const Letterbox& box);
    const RenderStats& stats() const { return stats_; }

  private:
    explicit Renderer(const std::filesystem::path& imagesDir) : pictures_(imagesDir) {}
    float ParticleStep(engine::World& world);

    PictureCache pictures_;
    TextCache texts_;
    ScenePass scene_;
    ParticlePass particles_;
    UiPass ui_;
    SceneContents contents_;
    RenderStats stats_;
    double lastGameTime_ = -1;
    bool glErrorReported_ = false;
};

}  // namespace backend
