/*
 * Advances the particle systems it is given and draws their particles as blended quads from one
 * vertex buffer. Draw keeps a State for each system between frames, steps its emitter, lets
 * AddQuads append the vertices, then forgets the systems it did not see and uploads everything at
 * once. Init has to succeed before anything is drawn, since it builds the program and finds its
 * uniforms; construction and destruction need the GL context current as well.
 */
#include "platform/backend/render/ParticlePass.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/render/Shaders.h"
#include "platform/engine/GameObject.h"

namespace backend {

using engine::Vec3;

namespace {

// Clamping first keeps bright colours from wrapping: 1.2 would be 306, which cut to a byte is 50,
// and becomes 255 instead.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

ParticlePass::ParticlePass() {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    // The vertex array records these pointers together with the buffer bound at each call, so both
    // are bound before the first one.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

ParticlePass::~ParticlePass() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

bool ParticlePass::Init(std::string& error) {
    if (!program_.Build("particles", shaders::kParticleVertex, shaders::kParticleFragment, error)) {
        return false;
    }
    uViewProjection_ = program_.Uniform("uViewProjection");
    uCamera_ = program_.Uniform("uCamera");
    uCameraForward_ = program_.Uniform("uCameraForward");
    uFogColor_ = program_.Uniform("uFogColor");
    uFogRange_ = program_.Uniform("uFogRange");
    return true;
}

void ParticlePass::Draw(const std::vector<const engine::ParticleSystem*>& systems,
                        const SceneView& view, const engine::RenderSettings& settings, float dt,
                        const std::vector<ScenePart>& parts, RenderStats& stats, bool drawn) {
    ++frame_;
    vertices_.clear();
    for (const engine::ParticleSystem* system : systems) {
        const std::weak_ptr<const engine::Object> owner = system->weak_from_this();
        auto it = states_.find(system);
        // Neither owner ordering before the other means the same object; the address alone could
        // belong to a system that has since been replaced.
        if (it == states_.end() || it->second.owner.owner_before(owner) ||
            owner.owner_before(it->second.owner)) {
            // New, or a new system at the address of a gone one.
            nextSeed_ = nextSeed_ * 1664525u + 1013904223u;
            it =
                states_.insert_or_assign(system, State{owner, ParticleEmitter(nextSeed_), 0}).first;
        }
        State& state = it->second;
        // Marks the state as in use this frame; those left with an older number are erased after
        // the loop.
        state.seen = frame_;
        const engine::Transform& t = system->gameObject()->transform;
        // Stepped even when not drawn, so that particles have moved on by the time drawing
        // resumes.
        state.emitter.Step(*system, t.position(), t.rotation(), dt);
        if (drawn) AddQuads(*system, state.emitter, view);
        stats.particles += static_cast<int>(state.emitter.particles().size());
    }
    std::erase_if(states_, [this](const auto& kv) { return kv.second.seen != frame_; });
    // Also the way out when `drawn` is false, before any GL state is touched.
    if (vertices_.empty()) return;

    glUseProgram(program_.id());
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, &view.viewProjection[0][0]);
    glUniform3fv(uCamera_, 1, &view.position[0]);
    glUniform3fv(uCameraForward_, 1, &view.forward[0]);
    glUniform3f(uFogColor_, settings.fogColor.r, settings.fogColor.g, settings.fogColor.b);
    glUniform2f(uFogRange_, view.fogStart, view.fogScale);
    glEnable(GL_DEPTH_TEST);
    // Particles are hidden by the opaque scene through the depth test but, writing no depth, do
    // not cut holes in one another whatever their order.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The colours come from AddQuads already multiplied by alpha, so the source is added as it is;
    // multiplying again here would darken the edges of the fade.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    const auto count = static_cast<GLsizei>(vertices_.size());
    if (parts.empty()) {
        glDrawArrays(GL_TRIANGLES, 0, count);
    } else {
        glEnable(GL_SCISSOR_TEST);
        // Every part draws the whole buffer and the scissor box keeps its own pixels, so parts
        // that overlapped would blend the particles twice there.
        for (const ScenePart& part : parts) {
            glScissor(part.pixels.x, part.pixels.y, part.pixels.width, part.pixels.height);
            glDrawArrays(GL_TRIANGLES, 0, count);
        }
    }
    glBindVertexArray(0);
    // Depth writes must come back on, since the mask also applies to clearing the depth buffer.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void ParticlePass::AddQuads(const engine::ParticleSystem& system, const ParticleEmitter& emitter,
                            const SceneView& view) {
    const engine::Color& c = system.startColor;
    // Two triangles sharing the diagonal from (-1, -1) to (1, 1).
    static constexpr float kCorners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {1, 1}, {-1, 1}, {-1, -1}};
    for (const Particle& p : emitter.particles()) {
        // Runs from 0 at birth to 1 at the end of life; the emitter only emits with a lifetime
        // above zero, so the division holds. At 0.5 the alpha is half the start colour's and
        // `half` is 0.375 of the start size.
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // Quick fade in, slow fade out, shrinking to half.
        const float alpha = c.a * std::min(t * 10.0f, 1.0f) * (1.0f - t);
        const float half = 0.5f * system.startSize * (1.0f - 0.5f * t);
        const std::uint8_t color[4] = {Byte(c.r * alpha), Byte(c.g * alpha), Byte(c.b * alpha),
                                       Byte(alpha)};
        for (const auto& corner : kCorners) {
            // Offsetting along the camera's own right and up axes is what turns the quad towards
            // it.
            const Vec3 at = p.position + (view.right * corner[0] + view.up * corner[1]) * half;
            vertices_.push_back({{at.x, at.y, at.z},
                                 {corner[0], corner[1]},
                                 {color[0], color[1], color[2], color[3]}});
        }
    }
}

}  // namespace backend
