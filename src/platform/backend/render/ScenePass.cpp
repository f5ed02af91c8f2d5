/*
 * Turns the meshes and lights gathered for a frame into instanced GL draws. Draw runs its steps in
 * a fixed order: lights come first because Collect stores light bits in each instance, then opaque
 * and transparent items are laid out one after the other in instances_, and Submit uploads that
 * array and draws the groups. The steps hand data on through member vectors that keep their
 * storage between frames. Both programs are builds of one shader, and a texture id equal to the
 * white picture's selects the untextured one. Init must have succeeded before Draw.
 */
#include "platform/backend/render/ScenePass.h"

#include <algorithm>
#include <cstring>

#include "platform/backend/render/Shaders.h"
#include "platform/backend/render/Texture.h"
#include "platform/engine/GameObject.h"

namespace backend {

using engine::Mat4;
using engine::Vec3;

namespace {

constexpr int kSweepFrames = 120;

// Meshes face where the right-hand normal (b - a) x (c - a) points. Seen through the view's
// z mirror such faces wind clockwise on screen.
constexpr GLenum kFrontFace = GL_CW;
constexpr GLenum kMirroredFrontFace = GL_CCW;

// The key light when the scene has no directional light of its own: from above, a little
// to the side and from behind the camera, as a low sun over the track.
const Vec3 kDefaultKeyDirection = glm::normalize(Vec3(0.35f, 1.0f, -0.55f));
const Vec3 kDefaultKeyColor{0.72f, 0.70f, 0.66f};

// Packs all of an instance but its light bits, which Collect fills in afterwards. Normals take the
// inverse transpose so that they stay perpendicular under uneven scale: a scale of (2, 1, 1) gives
// (0.5, 1, 1). The vertex shader normalizes the result.
InstanceData InstanceOf(const Mat4& model, const engine::Material& m) {
    InstanceData d;
    std::memcpy(d.model, &model[0][0], sizeof d.model);
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    std::memcpy(d.normal, &normal[0][0], sizeof d.normal);
    d.color[0] = m.color.r, d.color[1] = m.color.g, d.color[2] = m.color.b, d.color[3] = m.color.a;
    d.emission[0] = m.emission.r, d.emission[1] = m.emission.g, d.emission[2] = m.emission.b;
    // The shader reads this fourth component as a flag: below 0.5 the object is lit.
    d.emission[3] = m.unlit ? 1.0f : 0.0f;
    d.uvTransform[0] = m.textureOffset.x, d.uvTransform[1] = m.textureOffset.y;
    d.uvTransform[2] = m.textureScale.x, d.uvTransform[3] = m.textureScale.y;
    return d;
}

GLuint NewBuffer() {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    return buffer;
}

}  // namespace

// Needs a current GL context. Members are set up in the order the class declares them, so
// instanceBuffer_ has to stay declared before meshes_, which is given its name here.
ScenePass::ScenePass()
    : instanceBuffer_(NewBuffer()), sampler_(CreateSampler(GL_REPEAT)), meshes_(instanceBuffer_) {}

ScenePass::~ScenePass() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteSamplers(1, &sampler_);
}

bool ScenePass::Program::Init(bool textured, std::string& error) {
    if (!shader.Build(textured ? "textured scene" : "scene", shaders::kSceneVertex,
                      shaders::kSceneFragment, error, textured ? "#define TEXTURED 1\n" : "")) {
        return false;
    }
    // A uniform the linker dropped gives -1, a location that glUniform calls silently ignore.
    viewProjection = shader.Uniform("uViewProjection");
    camera = shader.Uniform("uCamera");
    cameraForward = shader.Uniform("uCameraForward");
    keyDirection = shader.Uniform("uKeyDirection");
    keyColor = shader.Uniform("uKeyColor");
    ambient = shader.Uniform("uAmbient");
    fogColor = shader.Uniform("uFogColor");
    fogRange = shader.Uniform("uFogRange");
    lightCount = shader.Uniform("uLightCount");
    lightPosition = shader.Uniform("uLightPosition");
    lightColor = shader.Uniform("uLightColor");
    glUseProgram(shader.id());
    // The program keeps this value, so setting it once is enough; Submit binds the sampler to the
    // same unit 0.
    if (textured) glUniform1i(shader.Uniform("uTexture"), 0);
    return true;
}

bool ScenePass::Init(std::string& error) {
    return plain_.Init(false, error) && textured_.Init(true, error);
}

void ScenePass::NextFrame() {
    // Counting up before the test puts the first sweep at the 120th call, not the first.
    if (++frame_ % kSweepFrames == 0) meshes_.Sweep();
}

void ScenePass::Draw(const SceneContents& contents, const SceneView& view,
                     const engine::RenderSettings& settings, PictureCache& pictures,
                     const std::vector<ScenePart>& parts, RenderStats& stats) {
    GatherLights(contents, view);
    Collect(contents, view, pictures, stats);
    GroupOpaque();
    GroupTransparent();
    Submit(view, settings, pictures.white().id, parts, stats);
}

// Fills lights_ for both the shader and Touching. The first directional light replaces the default
// key light, whatever its intensity, and later ones are ignored; other lights compete for the
// limited point light places.
void ScenePass::GatherLights(const SceneContents& contents, const SceneView& view) {
    lights_.keyDirection = kDefaultKeyDirection;
    lights_.keyColor = kDefaultKeyColor;
    pointLights_.clear();
    bool haveKey = false;
    for (const engine::Light* light : contents.lights) {
        const engine::Color& c = light->color;
        if (light->type == engine::Light::Type::Directional) {
            if (haveKey) continue;
            haveKey = true;
            // Negated to point towards the light, because the shader takes its dot product with
            // the surface normal.
            lights_.keyDirection = -light->gameObject()->transform.forward();
            lights_.keyColor = Vec3(c.r, c.g, c.b) * light->intensity;
            continue;
        }
        // Nearest by how close its reach comes to the camera.
        const float reach =
            glm::length(light->gameObject()->transform.position() - view.position) - light->range;
        // A light 50 away with range 10 has a reach of 40; with the camera inside its range the
        // value is negative and sorts first. A range of zero must not get through, as its square
        // is a divisor below.
        if (light->range > 0 && light->intensity > 0 && reach < view.maxDistance) {
            pointLights_.emplace_back(reach, light);
        }
    }
    const std::size_t count = std::min<std::size_t>(pointLights_.size(), shaders::kMaxPointLights);
    // Only the first `count` places have to be in order; what lies behind them is not read.
    std::partial_sort(pointLights_.begin(), pointLights_.begin() + static_cast<long>(count),
                      pointLights_.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    lights_.count = static_cast<int>(count);
    for (std::size_t i = 0; i < count; ++i) {
        const engine::Light& l = *pointLights_[i].second;
        const Vec3 p = l.gameObject()->transform.position();
        float* position = lights_.positions + i * 4;
        position[0] = p.x, position[1] = p.y, position[2] = p.z;
        // The shader multiplies squared distance by this, so the product reaches 1 at the edge of
        // the range. With range 10 it is 0.01, and a point 5 away gets 0.25, for a falloff of 0.75
        // * 0.75.
        position[3] = 1.0f / (l.range * l.range);
        // Same index as in the shader's arrays, so that bit i from Touching means light i there.
        lights_.reach[i] = {p, l.range};
        float* color = lights_.colors + i * 3;
        color[0] = l.color.r * l.intensity;
        color[1] = l.color.g * l.intensity;
        color[2] = l.color.b * l.intensity;
    }
}

// Compares squares to save the root: radii 10 and 2 with centres 11 apart give 121 < 144, which
// sets the bit. Spheres that only just meet get none, and lose nothing, since the falloff is zero
// at the edge.
std::uint32_t ScenePass::Lights::Touching(const BoundingSphere& s) const {
    std::uint32_t bits = 0;
    for (int i = 0; i < count; ++i) {
        const float r = reach[i].radius + s.radius;
        const Vec3 d = reach[i].center - s.center;
        if (glm::dot(d, d) < r * r) bits |= 1u << i;
    }
    return bits;
}

// Uniform values belong to one program, so each build needs its own call every frame. The program
// is left in use.
void ScenePass::SetUniforms(const Program& p, const SceneView& view,
                            const engine::RenderSettings& settings) const {
    glUseProgram(p.shader.id());
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);
    glUniform3fv(p.camera, 1, &view.position[0]);
    glUniform3fv(p.cameraForward, 1, &view.forward[0]);
    glUniform3f(p.fogColor, settings.fogColor.r, settings.fogColor.g, settings.fogColor.b);
    glUniform2f(p.fogRange, view.fogStart, view.fogScale);
    glUniform3f(p.ambient, settings.ambientLight.r, settings.ambientLight.g,
                settings.ambientLight.b);
    glUniform3fv(p.keyDirection, 1, &lights_.keyDirection[0]);
    glUniform3fv(p.keyColor, 1, &lights_.keyColor[0]);
    glUniform1i(p.lightCount, lights_.count);
    // Without point lights the arrays may keep old values, because the shader's loop stops at
    // uLightCount.
    if (lights_.count > 0) {
        glUniform4fv(p.lightPosition, lights_.count, lights_.positions);
        glUniform3fv(p.lightColor, lights_.count, lights_.colors);
    }
}

// Makes one instance per visible renderer and one or more items that refer to it by index. Needs
// this frame's lights_, and leaves the items unsorted.
void ScenePass::Collect(const SceneContents& contents, const SceneView& view,
                        PictureCache& pictures, RenderStats& stats) {
    collected_.clear();
    opaque_.clear();
    transparent_.clear();
    // Tested on the whole mesh first, then on its clusters. It goes by view depth rather than
    // distance because the fog does too.
    const auto hidden = [&view](const BoundingSphere& s) {
        return view.DepthOf(s) > view.maxDistance || !view.frustum.Intersects(s);
    };
    for (const engine::MeshRenderer* renderer : contents.meshes) {
        const GpuMesh* mesh = meshes_.Get(renderer->mesh);
        if (!mesh) continue;
        const Mat4 model = renderer->gameObject()->transform.WorldMatrix();
        const float scale = MaxAxisScale(model);
        const BoundingSphere sphere = Transformed(mesh->bounds, model, scale);
        if (hidden(sphere)) {
            ++stats.meshesCulled;
            continue;
        }
        const engine::Material& material = renderer->material;
        GLuint texture = pictures.white().id;
        if (!material.texture.empty()) {
            // A missing picture leaves the colours as they are.
            if (const Texture* t = pictures.Get(material.texture)) texture = t->id;
        }
        // A negative determinant means an odd number of mirrored axes. Scale (-1, 1, 1) gives -1
        // and counts, while (-1, -1, 1) gives 1 and is only a rotation.
        const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
        // The place this renderer's instance takes if it is pushed below. Nothing may be added to
        // collected_ in between, or the items would point at the wrong instance.
        const auto instance = static_cast<std::uint32_t>(collected_.size());
        // A faded colour blends even without the flag, so alpha tweens on objects show.
        std::vector<Item>& items =
            material.transparent || material.color.a < 1.0f ? transparent_ : opaque_;
        const std::size_t before = items.size();
        if (mesh->clusters.size() <= 1) {
            items.push_back({mesh,
                             {0, static_cast<std::uint32_t>(mesh->indexCount)},
                             texture,
                             mirrored,
                             glm::length(sphere.center - view.position),
                             instance,
                             sphere});
        } else {
            // Neighbouring visible clusters are neighbours in the index buffer too: one draw.
            bool extend = false;
            // Clusters that are visible, visible, hidden, visible give two items, the first
            // covering two clusters with the smaller distance and a sphere around both. `extend`
            // starts false for each renderer, so a run can't grow the item of another object.
            for (const MeshCluster& c : mesh->clusters) {
                const BoundingSphere s = Transformed(c.bounds, model, scale);
                if (hidden(s)) {
                    extend = false;
                    continue;
                }
                const float distance = glm::length(s.center - view.position);
                if (extend) {
                    items.back().range.indexCount += c.indexCount;
                    items.back().distance = std::min(items.back().distance, distance);
                    items.back().bounds = Enclosing(items.back().bounds, s);
                } else {
                    items.push_back({mesh,
                                     {c.firstIndex, c.indexCount},
                                     texture,
                                     mirrored,
                                     distance,
                                     instance,
                                     s});
                }
                extend = true;
            }
        }
        // The whole sphere passed but each cluster was hidden. No instance is stored, and the next
        // renderer takes the same index.
        if (items.size() == before) {
            ++stats.meshesCulled;
            continue;
        }
        collected_.push_back(InstanceOf(model, material));
        // Tested with the sphere of the whole mesh, because all items of this renderer share the
        // one instance.
        collected_.back().lights = material.unlit ? 0 : lights_.Touching(sphere);
    }
    stats.meshesDrawn += static_cast<int>(collected_.size());
}

// Has to run before GroupTransparent: it clears instances_ and groups_, and the transparent items
// are appended to what it leaves.
void ScenePass::GroupOpaque() {
    instances_.clear();
    groups_.clear();
    // Members of a batch side by side, near to far; then the batches in the order of their
    // nearest member.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        // Pointer order means nothing in itself; it only brings equal meshes together. Each field
        // that SameBatch compares must be a key ahead of distance, or one batch would fall apart
        // into several.
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.range.firstIndex != b.range.firstIndex) {
            return a.range.firstIndex < b.range.firstIndex;
        }
        if (a.range.indexCount != b.range.indexCount) {
            return a.range.indexCount < b.range.indexCount;
        }
        if (a.texture != b.texture) return a.texture < b.texture;
        if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
        return a.distance < b.distance;
    });
    batches_.clear();
    for (std::uint32_t i = 0; i < opaque_.size(); ++i) {
        // Distance is the last sort key, so the item that opens a run is also its nearest.
        if (i == 0 || !SameBatch(opaque_[i - 1], opaque_[i])) {
            batches_.push_back({opaque_[i].distance, i, 0});
        }
        ++batches_.back().count;
    }
    std::sort(batches_.begin(), batches_.end(),
              [](const Batch& a, const Batch& b) { return a.nearest < b.nearest; });
    // Copies the instances so that each batch lies in one unbroken stretch. An instance with
    // several items is copied once for each, so instances_ ends up exactly as long as opaque_,
    // which DrawGroups relies on.
    for (const Batch& b : batches_) {
        const Item& first = opaque_[b.first];
        groups_.push_back({first.mesh, first.range, first.texture, first.mirrored,
                           static_cast<std::uint32_t>(instances_.size()), b.count, first.bounds});
        for (std::uint32_t i = b.first; i < b.first + b.count; ++i) {
            instances_.push_back(collected_[opaque_[i].instance]);
            groups_.back().bounds = Enclosing(groups_.back().bounds, opaque_[i].bounds);
        }
    }
}

// Blending needs the far to near order, so only items that are already neighbours are joined: A,
// A, B, A makes three groups, not two.
void ScenePass::GroupTransparent() {
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });
    for (std::size_t i = 0; i < transparent_.size(); ++i) {
        const Item& item = transparent_[i];
        const auto at = static_cast<std::uint32_t>(instances_.size());
        instances_.push_back(collected_[item.instance]);
        if (i > 0 && SameBatch(transparent_[i - 1], item)) {
            ++groups_.back().count;
            groups_.back().bounds = Enclosing(groups_.back().bounds, item.bounds);
        } else {
            groups_.push_back(
                {item.mesh, item.range, item.texture, item.mirrored, at, 1, item.bounds});
        }
    }
}

void ScenePass::Submit(const SceneView& view, const engine::RenderSettings& settings, GLuint white,
                       const std::vector<ScenePart>& parts, RenderStats& stats) {
    if (instances_.empty()) return;
    SetUniforms(textured_, view, settings);
    SetUniforms(plain_, view, settings);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Giving the buffer new storage each frame lets the driver avoid waiting for draws that still
    // read the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(InstanceData)),
                 instances_.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, sampler_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // No flush part way: software GL wakes each of its raster threads for every flush, which
    // cost the main thread and the driver more than drawing the first part early saved.
    if (parts.empty()) {
        DrawGroups(white, nullptr, stats);
    } else {
        glEnable(GL_SCISSOR_TEST);
        // Goes through all groups again for each part. A group that reaches into two parts is
        // drawn and counted in both, and the scissor keeps each draw within its own pixels.
        for (const ScenePart& part : parts) {
            glScissor(part.pixels.x, part.pixels.y, part.pixels.width, part.pixels.height);
            DrawGroups(white, &part, stats);
        }
    }
    glBindVertexArray(0);
    glFrontFace(kFrontFace);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Starts by setting the state its local variables assume, since the call for an earlier part may
// have ended with blending on, depth writes off or the winding turned around.
void ScenePass::DrawGroups(GLuint white, const ScenePart* part, RenderStats& stats) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glFrontFace(kFrontFace);
    const Program* using_ = nullptr;
    GLuint boundTexture = 0;
    bool mirrored = false;
    // Opaque instances fill the front of the buffer, one per opaque item. With five of them, the
    // first group starting at 5 or later switches to blending, even if groups before it were
    // skipped.
    const auto firstTransparent = static_cast<std::uint32_t>(opaque_.size());
    bool blending = false;
    for (const Group& g : groups_) {
        if (part && !part->frustum.Intersects(g.bounds)) continue;
        if (!blending && g.first >= firstTransparent) {
            blending = true;
            glEnable(GL_BLEND);
            // The shader's colours are already multiplied by alpha, hence GL_ONE. Depth writes
            // stop so that transparent surfaces don't hide one another, while the test against
            // opaque ones goes on.
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        const Program* wanted = g.texture == white ? &plain_ : &textured_;
        if (wanted != using_) {
            using_ = wanted;
            glUseProgram(using_->shader.id());
        }
        // The plain program reads no texture, so the last one stays bound across untextured groups
        // and needs no second bind after them.
        if (g.texture != white && g.texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, g.texture);
            boundTexture = g.texture;
        }
        if (g.mirrored != mirrored) {
            // A mirroring transform turns the winding around.
            mirrored = g.mirrored;
            glFrontFace(mirrored ? kMirroredFrontFace : kFrontFace);
        }
        glBindVertexArray(g.mesh->vertexArray);
        // GL 3.3 draws have no base instance, so the attributes are pointed at the group's first
        // instance instead. Attribute pointers are recorded in the bound vertex array, so that
        // must be bound first, and instanceBuffer_ must still be the array buffer.
        PointInstanceAttributes(static_cast<GLintptr>(g.first * sizeof(InstanceData)));
        // With an element buffer bound, GL takes this pointer as a byte offset: index 300 becomes
        // 1200.
        const auto* firstIndex = reinterpret_cast<const void*>(
            static_cast<std::uintptr_t>(g.range.firstIndex) * sizeof(std::uint32_t));
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(g.range.indexCount),
                                GL_UNSIGNED_INT, firstIndex, static_cast<GLsizei>(g.count));
        const long triangles = static_cast<long>(g.range.indexCount / 3) * g.count;
        ++stats.sceneDrawCalls;
        stats.triangles += triangles;
    }
}

}  // namespace backend
