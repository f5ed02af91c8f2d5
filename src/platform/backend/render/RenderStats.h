#pragma once

namespace backend {

// What the last frame drew, for logs and benchmarks.
struct RenderStats {
    int meshesDrawn = 0;
    int meshesCulled = 0;
    int sceneDrawCalls = 0;
    long triangles = 0;  // scene triangles submitted, instances counted
    int particles = 0;
    int uiQuads = 0;
    int uiDrawCalls = 0;
    int uiLayerPasses = 0;  // times the UI's layer was drawn into
};

}  // namespace backend
