/*
 * Works out the matrix, frustum and fog numbers that drawing and culling share, from a camera and
 * the render settings, and narrows that frustum to a rectangle of pixels. The view has to be made
 * first, because each part is cut from its viewProjection.
 */
#include "platform/backend/render/SceneView.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/GameObject.h"

namespace backend {

using engine::Mat4;
using engine::Vec3;

SceneView SceneView::Of(const engine::Camera& camera, float aspect,
                        const engine::RenderSettings& settings) {
    SceneView v;
    const engine::Transform& t = camera.gameObject()->transform;
    v.position = t.position();
    const engine::Quat rotation = t.rotation();
    v.right = rotation * engine::kRight;
    v.up = rotation * engine::kUp;
    v.forward = rotation * engine::kForward;

    const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
    const float nearClip = std::max(camera.nearClip, 0.01f);
    const float farClip = std::max(camera.farClip, nearClip + 0.01f);
    // Built from position and rotation alone, so a scale on the camera's object doesn't distort
    // the picture.
    const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), v.position) * glm::mat4_cast(rotation);
    const Mat4 view = glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
    const Mat4 projection = glm::perspective(glm::radians(fov), aspect, nearClip, farClip);
    v.viewProjection = projection * view;
    v.frustum = Frustum::FromViewProjection(v.viewProjection);

    v.maxDistance = farClip;
    if (settings.fog) {
        v.fogStart = settings.fogStart;
        // Fog from 20 to 100 gives 1/80, so depth 60 is half fogged. The lower bound avoids
        // dividing by zero when start and end are equal.
        v.fogScale = 1.0f / std::max(settings.fogEnd - settings.fogStart, 1e-3f);
        v.maxDistance = std::min(farClip, std::max(settings.fogEnd, settings.fogStart));
    }
    return v;
}

ScenePart ScenePart::Of(const SceneView& view, const PixelArea& pixels, const Letterbox& box) {
    // The part's corners in the canvas area's clip space, stretched to the whole of it.
    const float x0 =
        2.0f * static_cast<float>(pixels.x - box.x) / static_cast<float>(box.width) - 1;
    const float x1 =
        2.0f * static_cast<float>(pixels.x + pixels.width - box.x) / static_cast<float>(box.width) -
        1;
    const float y0 =
        2.0f * static_cast<float>(pixels.y - box.glY()) / static_cast<float>(box.height) - 1;
    const float y1 = 2.0f * static_cast<float>(pixels.y + pixels.height - box.glY()) /
                         static_cast<float>(box.height) -
                     1;
    // For the right half of the area x0 is 0 and x1 is 1, giving scale 2 and shift -1, which maps
    // 0..1 to -1..1. The part and the box need a width and height above zero, as both are
    // divisors.
    Mat4 crop(1.0f);
    crop[0][0] = 2.0f / (x1 - x0);
    crop[1][1] = 2.0f / (y1 - y0);
    crop[3][0] = -(x1 + x0) / (x1 - x0);
    crop[3][1] = -(y1 + y0) / (y1 - y0);
    return {pixels, Frustum::FromViewProjection(crop * view.viewProjection)};
}

}  // namespace backend
