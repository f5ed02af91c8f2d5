#include "platform/backend/render/Renderer.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/render/RenderSettings.h"

namespace backend {

namespace {
constexpr float kMaxParticleStep = 0.1f;
// A frame that has not been drawn after this long is given up on rather than waited for.
constexpr GLuint64 kFrameWaitNanoseconds = 1'000'000'000;
}  // namespace

Renderer::~Renderer() {
    for (GLsync& done : frameDone_) {
        if (done) glDeleteSync(done);
    }
}

void Renderer::WaitForFrameSlot() {
    GLsync& done = frameDone_[frame_ % kFramesInFlight];
    if (!done) return;
    glClientWaitSync(done, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitNanoseconds);
    glDeleteSync(done);
    done = nullptr;
}

std::unique_ptr<Renderer> Renderer::Create(const std::filesystem::path& imagesDir,
                                           std::string& error) {
    std::unique_ptr<Renderer> r(new Renderer(imagesDir));
    if (!r->scene_.Init(error) || !r->particles_.Init(error) || !r->ui_.Init(error)) {
        return nullptr;
    }
    return r;
}

float Renderer::ParticleStep(engine::World& world) {
    // Particles follow game time: they hold still on the pause page and slow down in slow
    // motion, and a frame drawn twice does not age them twice.
    const double now = world.time().gameTime;
    const double step = lastGameTime_ < 0 ? 0 : now - lastGameTime_;
    lastGameTime_ = now;
    return static_cast<float>(std::clamp(step, 0.0, static_cast<double>(kMaxParticleStep)));
}

void Renderer::Render(engine::World& world, const Letterbox& box) {
    WaitForFrameSlot();
    stats_ = {};
    pictures_.NextFrame();
    texts_.NextFrame();
    scene_.NextFrame();
    contents_.Gather(world);
    const engine::RenderSettings& settings = world.renderSettings();

    glDepthMask(GL_TRUE);
    // Bars are cleared black and the canvas area cut out; without bars the scissor stays
    // off, as it would defeat the fast whole-buffer clear of software GL.
    const bool bars = box.width != box.windowWidth || box.height != box.windowHeight;
    if (bars) {
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, box.windowWidth, box.windowHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glScissor(box.x, box.glY(), box.width, box.height);
        glEnable(GL_SCISSOR_TEST);
    }
    glViewport(box.x, box.glY(), box.width, box.height);
    // The fog colour is also the sky, so the far end of the tunnel melts into it.
    const engine::Color clear =
        settings.fog || !contents_.camera ? settings.fogColor : contents_.camera->background;
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const float dt = ParticleStep(world);
    if (contents_.camera) {
        const float aspect = static_cast<float>(box.width) / static_cast<float>(box.height);
        const SceneView view = SceneView::Of(*contents_.camera, aspect, settings);
        scene_.Draw(contents_, view, settings, pictures_, stats_);
        particles_.Draw(contents_.particleSystems, view, settings, dt, stats_);
    }
    ui_.Draw(contents_.canvases, box, pictures_, texts_, stats_);
    if (bars) glDisable(GL_SCISSOR_TEST);
    if (const GLenum e = glGetError(); e != GL_NO_ERROR && !glErrorReported_) {
        glErrorReported_ = true;
        std::fprintf(stderr, "renderer: GL error 0x%x in frame %ld (reported once)\n", e,
                     world.time().frame);
    }
    frameDone_[frame_++ % kFramesInFlight] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

}  // namespace backend
