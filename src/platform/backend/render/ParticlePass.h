#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/render/ParticleEmitter.h"
#include "platform/backend/render/RenderStats.h"
#include "platform/backend/render/SceneView.h"
#include "platform/backend/render/ShaderProgram.h"

namespace backend {

// Particle systems as soft round billboards facing the camera, fading and shrinking with age,
// after the opaque scene, without writing depth.
class ParticlePass {
  public:
    ParticlePass();
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    bool Init(std::string& error);
    // Advances every system by dt seconds of game time and draws them. A system that is not
    // drawn in a frame (inactive, gone) loses its particles. Drawn in the whole canvas area,
    // or in each of `parts` alone; not drawn at all, only advanced, unless `drawn`.
    void Draw(const std::vector<const engine::ParticleSystem*>& systems, const SceneView& view,
              const engine::RenderSettings& settings, float dt, const std::vector<ScenePart>& parts,
              RenderStats& stats, bool drawn = true);

  private:
    struct Vertex {
        float position[3];
        float corner[2];
        std::uint8_t color[4];
    };
    struct State {
        std::weak_ptr<const engine::Object> owner;
        ParticleEmitter emitter;
        long seen = 0;
    };
    void AddQuads(const engine::ParticleSystem& system, const ParticleEmitter& emitter,
                  const SceneView& view);

    ShaderProgram program_;
    GLint uViewProjection_ = -1, uCamera_ = -1, uCameraForward_ = -1, uFogColor_ = -1,
          uFogRange_ = -1;
    GLuint vertexArray_ = 0, vertexBuffer_ = 0;
    std::unordered_map<const engine::ParticleSystem*, State> states_;
    std::vector<Vertex> vertices_;
    long frame_ = 0;
    std::uint32_t nextSeed_ = 0x9e3779b9u;
};

}  // namespace backend
