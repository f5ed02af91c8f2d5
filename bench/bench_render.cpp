#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "app/ButtonLookup.h"
#include "app/Session.h"
#include "platform/backend/Window.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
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

double Mean(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Fragments shaded in the frames between Begin and End, where the driver can count them: the
// cost that software GL pays per pixel, whatever else the machine is doing.
class FragmentCount {
  public:
    FragmentCount() {
        if (epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query")) glGenQueries(1, &query_);
    }
    ~FragmentCount() {
        if (query_) glDeleteQueries(1, &query_);
    }
    FragmentCount(const FragmentCount&) = delete;
    FragmentCount& operator=(const FragmentCount&) = delete;
    void Begin() {
        if (query_) glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, query_);
    }
    // Millions of fragments; -1 where the driver cannot count them.
    double End() {
        if (!query_) return -1;
        glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
        GLuint64 count = 0;
        glGetQueryObjectui64v(query_, GL_QUERY_RESULT, &count);
        return static_cast<double>(count) / 1e6;
    }

  private:
    GLuint query_ = 0;
};

// Frames of `world` drawn one after another, each finished before the next: medians of the
// CPU they took in all threads (the driver's too) and in this one, and the fragments of the
// last. Means beside them: a screen that draws its dim parts only every few frames has cheap
// frames for its median, and its mean is what it costs a second.
void MeasureFrames(benchmark::State& state, app::Session& session, backend::Window& window) {
    engine::World& world = session.world();
    FragmentCount fragments;
    std::vector<double> cpu, main;
    double lastFragments = -1, allFragments = 0;
    for (auto _ : state) {
        const double p0 = CpuMs(CLOCK_PROCESS_CPUTIME_ID), t0 = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        fragments.Begin();
        session.Frame();
        window.Render(world);
        glFinish();
        lastFragments = fragments.End();
        allFragments += lastFragments;
        cpu.push_back(CpuMs(CLOCK_PROCESS_CPUTIME_ID) - p0);
        main.push_back(CpuMs(CLOCK_THREAD_CPUTIME_ID) - t0);
    }
    state.counters["cpu_ms"] = Median(cpu);
    state.counters["main_cpu_ms"] = Median(main);
    state.counters["Mfragments"] = lastFragments;
    if (!cpu.empty()) {
        state.counters["cpu_ms_mean"] = Mean(cpu);
        state.counters["main_cpu_ms_mean"] = Mean(main);
        state.counters["Mfragments_mean"] = allFragments / static_cast<double>(cpu.size());
    }
    const backend::RenderStats& drawn = window.renderStats();
    state.counters["scene_draws"] = drawn.sceneDrawCalls;
    state.counters["triangles"] = static_cast<double>(drawn.triangles);
    state.counters["ui_draws"] = drawn.uiDrawCalls;
}

// Frames of `session` drawn and finished one after another until `frames` have passed.
void Play(app::Session& session, backend::Window& window, int frames) {
    for (int i = 0; i < frames; ++i) {
        session.Frame();
        window.Render(session.world());
        glFinish();
    }
}

// The menu at 1280x720, from a cold start through the loading page and the menu's entrance,
// in a fresh data folder: a first run, with the menu advert and the privacy prompt over it.
// Null, with the reason in `state`, where no window or menu came up.
struct MenuOnScreen {
    std::unique_ptr<app::Session> session;
    std::unique_ptr<backend::Window> window;
};
MenuOnScreen StartMenu(benchmark::State& state) {
    app::Options options;
    options.dataDir = "/tmp/slipstream-bench-menu";
    std::filesystem::remove_all(options.dataDir);
    std::string error;
    MenuOnScreen menu;
    menu.session = app::Session::Start(options, error);
    backend::WindowOptions wo;
    wo.hidden = true;
    wo.vsync = false;
    wo.contentDir = scenes::Content::root();
    if (menu.session) menu.window = backend::Window::Open(wo, error);
    if (!menu.window || !menu.session->OpenFirstScene(options, error)) {
        state.SkipWithError(error.c_str());
        return {};
    }
    engine::World& world = menu.session->world();
    // The hand-over to the menu (the configuration download has a timeout in wall time).
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!world.activeScene() || world.activeScene()->name() != "MainMenu") {
        Play(*menu.session, *menu.window, 1);
        if (std::chrono::steady_clock::now() > giveUp) {
            state.SkipWithError("the menu did not come up");
            return {};
        }
    }
    Play(*menu.session, *menu.window, 120);  // the menu's entrance
    return menu;
}

// The idle menu of a first run: what each frame costs the whole process, the GL driver's
// threads included.
void BM_RenderedMenuFrame(benchmark::State& state) {
    MenuOnScreen menu = StartMenu(state);
    if (menu.session) MeasureFrames(state, *menu.session, *menu.window);
}
BENCHMARK(BM_RenderedMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

// The idle menu a returning player sees: the privacy prompt accepted and the menu advert
// closed, so nothing covers the backdrop but the menu's own buttons.
void BM_RenderedBareMenuFrame(benchmark::State& state) {
    MenuOnScreen menu = StartMenu(state);
    if (!menu.session) return;
    for (const char* button : {"CloseMe", "CloseMenuAd"}) {
        engine::Button* b = app::FindActiveButton(menu.session->world(), button);
        if (!b) {
            state.SkipWithError((std::string("no button ") + button + " on the menu").c_str());
            return;
        }
        b->Click();
        Play(*menu.session, *menu.window, 120);
    }
    MeasureFrames(state, *menu.session, *menu.window);
}
BENCHMARK(BM_RenderedBareMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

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
    FragmentCount fragments;
    double lastFragments = -1;
    std::vector<double> update, submit, render, frame, cpu, main;
    for (auto _ : state) {
        const double p0 = CpuMs(CLOCK_PROCESS_CPUTIME_ID), m0 = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        const auto t0 = std::chrono::steady_clock::now();
        fragments.Begin();
        world.Frame();
        const auto t1 = std::chrono::steady_clock::now();
        window->Render(world);
        const auto submitted = std::chrono::steady_clock::now();
        glFinish();
        lastFragments = fragments.End();
        const auto t2 = std::chrono::steady_clock::now();
        cpu.push_back(CpuMs(CLOCK_PROCESS_CPUTIME_ID) - p0);
        main.push_back(CpuMs(CLOCK_THREAD_CPUTIME_ID) - m0);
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
    // CPU of every thread (the driver's too) and of this one.
    state.counters["cpu_ms"] = Median(cpu);
    state.counters["main_cpu_ms"] = Median(main);
    state.counters["Mfragments"] = lastFragments;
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
