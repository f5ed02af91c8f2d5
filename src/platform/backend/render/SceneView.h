#pragma once

#include "platform/backend/Letterbox.h"
#include "platform/backend/render/Culling.h"
#include "platform/backend/render/PixelArea.h"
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

// A part of the canvas area that the scene is drawn in by itself (the rest hidden by the UI),
// and the view's frustum narrowed to it, which leaves out what lies wholly elsewhere.
struct ScenePart {
    PixelArea pixels;
    Frustum frustum;

    static ScenePart Of(const SceneView& view, const PixelArea& pixels, const Letterbox& box);
};

}  // namespace backend
