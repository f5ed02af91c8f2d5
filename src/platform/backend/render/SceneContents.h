#pragma once

#include <vector>

#include "platform/engine/World.h"
#include "platform/engine/render/Renderers.h"
#include "platform/engine/ui/Canvas.h"

namespace backend {

// What one frame draws, picked from the world's live components: active and enabled ones,
// the camera with the highest depth, and the top-level canvases by sorting order.
struct SceneContents {
    const engine::Camera* camera = nullptr;
    std::vector<const engine::MeshRenderer*> meshes;
    std::vector<const engine::Light*> lights;
    std::vector<const engine::ParticleSystem*> particleSystems;
    std::vector<const engine::Canvas*> canvases;

    void Gather(const engine::World& world);
};

}  // namespace backend
