#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "app/Session.h"
#include "platform/backend/Window.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "scenes/content/Content.h"

namespace {

// Resident memory of this process in MB, from the kernel's own account: "VmRSS" now,
// "VmHWM" the most it has been.
double ResidentMb(const std::string& field = "VmRSS") {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::stod(line.substr(field.size() + 1)) / 1024.0;
        }
    }
    return 0;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// One level frame drawn at 1280x720 into a hidden window: the world's update and the render
// (finished on the GPU, or on the CPU with software GL) timed apart. Run it under
// `xvfb-run -a -s "-screen 0 1280x720x24"` with SDL_VIDEODRIVER=x11 to measure through an X
// server; without, it draws through SDL's off-screen driver.
void BM_RenderedLevelFrame(benchmark::State& state) {
    app::Options options;
    options.dataDir = "/tmp/slipstream-bench";
    options.level = static_cast<int>(state.range(0));
    options.autopilot = true;
    std::string error;
    auto session = app::Session::Start(options, error);
    backend::WindowOptions wo;
    wo.hidden = true;
    wo.vsync = false;
    wo.contentDir = scenes::Content::root();
    wo.pictures = &services::Services::pictures();
    auto window = session ? backend::Window::Open(wo, error) : nullptr;
    if (!window || !session->OpenFirstScene(options, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::World& world = session->world();
    // Ten seconds in: the count-down is over and the vehicle is at speed.
    for (int i = 0; i < 600; ++i) {
        world.Frame();
        window->Render(world);
    }
    glFinish();
    state.counters["rss_MB"] = ResidentMb();
    // Of the whole process so far, so of this level and those benchmarked before it.
    state.counters["peak_MB"] = ResidentMb("VmHWM");
    std::vector<double> update, submit, render, frame;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        world.Frame();
        const auto t1 = std::chrono::steady_clock::now();
        window->Render(world);
        const auto submitted = std::chrono::steady_clock::now();
        glFinish();
        const auto t2 = std::chrono::steady_clock::now();
        update.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        submit.push_back(std::chrono::duration<double, std::milli>(submitted - t1).count());
        render.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        frame.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
    }
    // Medians, so that a frame the machine was busy elsewhere for does not move them.
    state.counters["frame_ms"] = Median(frame);
    state.counters["update_ms"] = Median(update);
    state.counters["render_ms"] = Median(render);
    // The part of render_ms spent handing the frame to GL, before waiting for the pixels.
    state.counters["submit_ms"] = Median(submit);
    // What the last frame asked of GL, to tell a cheaper frame from a fuller one.
    const backend::RenderStats& drawn = window->renderStats();
    state.counters["scene_draws"] = drawn.sceneDrawCalls;
    state.counters["triangles"] = static_cast<double>(drawn.triangles);
    state.counters["ui_draws"] = drawn.uiDrawCalls;
}
BENCHMARK(BM_RenderedLevelFrame)
    ->Arg(1)
    ->Arg(12)
    ->Arg(25)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

}  // namespace
