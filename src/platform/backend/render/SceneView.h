#pragma once

#include "platform/backend/render/Culling.h"
#include "platform/engine/Math.h"
#include "platform/engine/render/RenderSettings.h"
#include "platform/engine/render/Renderers.h"

namespace backend {

// A camera made ready for GL. The scene is left-handed (+z forward) and GL right-handed, so
// the view mirrors z, which also turns every winding around on screen.
struct SceneView {
    engine::Mat4 viewProjection{1.0f};
    engine::Vec3 position{0.0f};
    engine::Vec3 right{1, 0, 0};
    engine::Vec3 up{0, 1, 0};
    engine::Vec3 forward{0, 0, 1};
    Frustum frustum;
    float maxDistance = 0;  // view depth beyond which nothing shows: far clip or end of fog
    float fogStart = 0;
    float fogScale = 0;  // 1 / (fog end - fog start); 0 without fog

    // How far in front of the camera a sphere's nearest point lies.
    float DepthOf(const BoundingSphere& s) const {
        return glm::dot(s.center - position, forward) - s.radius;
    }

    static SceneView Of(const engine::Camera& camera, float aspect,
                        const engine::RenderSettings& settings);
};

}  // namespace backend
