// Counts the C++ allocations the main thread makes while the game runs: the idle menu and a
// level with the autopilot, each drawn into a hidden window frame after frame as the window
// runs it. Once warmed up, a frame should allocate nothing. Prints the count per scene and
// exits 1 when any frame allocated. With SLIPSTREAM_ALLOC_TRACE=1 it prints where the first
// few allocations of the counted frames came from.
//
//   build/release/bench/slipstream_frame_allocations [frames]
#include <epoxy/gl.h>
#include <execinfo.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "app/Session.h"
#include "platform/backend/Window.h"
#include "platform/engine/World.h"
#include "scenes/content/Content.h"

namespace {

thread_local bool counting = false;
thread_local bool inside = false;  // while a trace is printed, which may allocate itself
long allocations = 0;
int traced = 0;
int traceLimit = 0;

void Count(std::size_t size) {
    if (!counting || inside) return;
    ++allocations;
    if (traced >= traceLimit) return;
    inside = true;
    ++traced;
    std::fprintf(stderr, "allocation of %zu bytes:\n", size);
    void* frames[24];
    const int n = backtrace(frames, 24);
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
    inside = false;
}

void* Allocate(std::size_t size) {
    Count(size);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    Count(size);
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept {
    return operator new(size, t);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

struct Running {
    std::unique_ptr<app::Session> session;
    std::unique_ptr<backend::Window> window;
};

bool Start(const app::Options& options, Running& run) {
    std::string error;
    std::filesystem::remove_all(options.dataDir);
    run.session = app::Session::Start(options, error);
    backend::WindowOptions wo;
    wo.hidden = true;
    wo.vsync = false;
    wo.contentDir = scenes::Content::root();
    if (run.session) run.window = backend::Window::Open(wo, error);
    if (!run.window || !run.session->OpenFirstScene(options, error)) {
        std::fprintf(stderr, "cannot start: %s\n", error.c_str());
        return false;
    }
    return true;
}

void Frame(Running& run) {
    run.session->Frame();
    run.window->Render(run.session->world());
    glFinish();
}

// Runs `frames` counted frames; answers the allocations they made.
long Counted(Running& run, int frames) {
    allocations = 0;
    counting = true;
    for (int i = 0; i < frames; ++i) Frame(run);
    counting = false;
    return allocations;
}

bool Report(const char* what, long count, int frames) {
    std::printf("%-28s %8ld allocations in %d frames (%.2f a frame)\n", what, count, frames,
                static_cast<double>(count) / frames);
    return count == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;
    if (const char* trace = std::getenv("SLIPSTREAM_ALLOC_TRACE")) traceLimit = std::atoi(trace);
    bool clean = true;
    {
        app::Options options;
        options.dataDir = "/tmp/slipstream-alloc-menu";
        Running run;
        if (!Start(options, run)) return 2;
        // The hand-over to the menu (with a timeout in wall time), then its entrance.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        engine::World& world = run.session->world();
        while (!world.activeScene() || world.activeScene()->name() != "MainMenu") {
            if (std::chrono::steady_clock::now() > giveUp) {
                std::fprintf(stderr, "the menu did not come up\n");
                return 2;
            }
            Frame(run);
        }
        for (int i = 0; i < 180; ++i) Frame(run);
        clean &= Report("idle menu", Counted(run, frames), frames);
    }
    {
        app::Options options;
        options.dataDir = "/tmp/slipstream-alloc-level";
        options.level = 1;
        options.autopilot = true;
        Running run;
        if (!Start(options, run)) return 2;
        // Past the count-down, at speed.
        for (int i = 0; i < 600; ++i) Frame(run);
        clean &= Report("level 1, autopilot", Counted(run, frames), frames);
    }
    return clean ? 0 : 1;
}
