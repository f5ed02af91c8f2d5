#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/render/InstanceData.h"
#include "platform/backend/render/MeshCache.h"
#include "platform/backend/render/PictureCache.h"
#include "platform/backend/render/RenderStats.h"
#include "platform/backend/render/SceneContents.h"
#include "platform/backend/render/SceneView.h"
#include "platform/backend/render/ShaderProgram.h"
#include "platform/backend/render/Shaders.h"

namespace backend {

// The 3D objects: opaque ones grouped by mesh and texture into instanced draws, nearest group
// first so the depth test saves shading; then the transparent ones from far to near.
class ScenePass {
  public:
    ScenePass();
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    bool Init(std::string& error);
    // Draws the scene in the whole canvas area, or in each of `parts` alone.
    void Draw(const SceneContents& contents, const SceneView& view,
              const engine::RenderSettings& settings, PictureCache& pictures,
              const std::vector<ScenePart>& parts, RenderStats& stats);
    void NextFrame();

  private:
    // The indices of a mesh that one draw covers: all of them, or a run of its visible
    // clusters.
    struct Range {
        std::uint32_t firstIndex;
        std::uint32_t indexCount;
        bool operator==(const Range&) const = default;
    };
    struct Item {
        const GpuMesh* mesh;
        Range range;
        GLuint texture;
        bool mirrored;
        float distance;
        std::uint32_t instance;
        BoundingSphere bounds;
    };
    struct Group {
        const GpuMesh* mesh;
        Range range;
        GLuint texture;
        bool mirrored;
        std::uint32_t first;
        std::uint32_t count;
        BoundingSphere bounds;  // of all its instances
    };
    // A run of sorted opaque items that draws as one.
    struct Batch {
        float nearest;
        std::uint32_t first;
        std::uint32_t count;
    };
    static bool SameBatch(const Item& a, const Item& b) {
        return a.mesh == b.mesh && a.range == b.range && a.texture == b.texture &&
               a.mirrored == b.mirrored;
    }

    void GatherLights(const SceneContents& contents, const SceneView& view);
    void Collect(const SceneContents& contents, const SceneView& view, PictureCache& pictures,
                 RenderStats& stats);
    void GroupOpaque();
    void GroupTransparent();
    void Submit(const SceneView& view, const engine::RenderSettings& settings, GLuint white,
                const std::vector<ScenePart>& parts, RenderStats& stats);
    // The groups that reach into `part` (all of them without one).
    void DrawGroups(GLuint white, const ScenePart* part, RenderStats& stats);

    // One build of the scene shader; untextured batches skip the texture fetch.
    struct Program {
        ShaderProgram shader;
        GLint viewProjection = -1, camera = -1, cameraForward = -1, keyDirection = -1,
              keyColor = -1, ambient = -1, fogColor = -1, fogRange = -1, lightCount = -1,
              lightPosition = -1, lightColor = -1;
        bool Init(bool textured, std::string& error);
    };
    struct Lights {
        engine::Vec3 keyDirection;
        engine::Vec3 keyColor;
        int count = 0;
        float positions[shaders::kMaxPointLights * 4];
        float colors[shaders::kMaxPointLights * 3];
        BoundingSphere reach[shaders::kMaxPointLights];
        // The lights whose reach touches a sphere, as instance bits.
        std::uint32_t Touching(const BoundingSphere& s) const;
    };
    void SetUniforms(const Program& p, const SceneView& view,
                     const engine::RenderSettings& settings) const;

    Program plain_, textured_;
    Lights lights_;
    GLuint instanceBuffer_ = 0;
    GLuint sampler_ = 0;
    MeshCache meshes_;

    // Reused every frame.
    std::vector<InstanceData> collected_;
    std::vector<Item> opaque_, transparent_;
    std::vector<InstanceData> instances_;
    std::vector<Group> groups_;
    std::vector<Batch> batches_;
    std::vector<std::pair<float, const engine::Light*>> pointLights_;
    long frame_ = 0;
};

}  // namespace backend
