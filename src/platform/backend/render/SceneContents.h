#pragma once

#include <cstdint>
#include <typeinfo>
#include <utility>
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

  private:
    enum class Kind : std::uint8_t { Other, Mesh, Light, Camera, Particles, Canvas };
    Kind KindOf(const engine::Component& c);

    // By dynamic type, worked out with dynamic_cast the first time a type is met: for the
    // many components that are none of these, five failed casts a frame each (type names
    // compared as strings across the game's libraries) were most of this pass's time.
    // Sorted by type.
    std::vector<std::pair<const std::type_info*, Kind>> kinds_;
};

}  // namespace backend
