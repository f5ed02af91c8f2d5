#include "app/window/WindowRunner.h"

#include <chrono>
#include <cstdio>
#include <future>
#include <thread>

#include "app/ActionRouter.h"
#include "app/ContentFolder.h"
#include "app/Session.h"
#include "platform/backend/CatchUp.h"
#include "platform/backend/Window.h"
#include "platform/backend/audio/LateAudioOutput.h"
#include "platform/backend/audio/OpenAudio.h"
#include "platform/backend/input/KeyBindings.h"
#include "platform/engine/Accessibility.h"
#include "platform/services/http/CurlLibrary.h"
#include "platform/services/pictures/SdlPictureDecoder.h"
#include "scenes/StartupScene.h"
#include "scenes/content/Content.h"

namespace app {

namespace {

// Writes the player's options back when the player changes one in the game: full screen and
// reduced motion at once, the window's size and place when the game ends. What the command
// line chose for this run is never written unless the player changes it.
class PlayerOptionsKeeper {
  public:
    PlayerOptionsKeeper(const Options& options, const backend::Window& window)
        : file_(options.playerFile),
          kept_(options.player),
          fullscreen_(window.fullscreen()),
          reducedMotion_(engine::Accessibility::reducedMotion),
          geometry_(window.geometry()) {}

    void Notice(const backend::Window& window) {
        const bool fullscreen = window.fullscreen();
        const bool reduced = engine::Accessibility::reducedMotion;
        if (fullscreen == fullscreen_ && reduced == reducedMotion_) return;
        if (fullscreen != fullscreen_) kept_.fullscreen = fullscreen_ = fullscreen;
        if (reduced != reducedMotion_) kept_.reducedMotion = reducedMotion_ = reduced;
        Save();
    }

    void Leave(const backend::Window& window) {
        if (window.fullscreen()) return;
        const backend::Window::Geometry g = window.geometry();
        if (g.width == geometry_.width && g.height == geometry_.height && g.x == geometry_.x &&
            g.y == geometry_.y)
            return;
        if (g.width != geometry_.width || g.height != geometry_.height)
            kept_.width = g.width, kept_.height = g.height;
        if (g.x != geometry_.x || g.y != geometry_.y) kept_.x = g.x, kept_.y = g.y;
        Save();
    }

  private:
    void Save() {
        std::string message;
        if (!file_.empty() && !kept_.Save(file_, message))
            std::fprintf(stderr, "slipstream: options not saved: %s\n", message.c_str());
    }

    std::filesystem::path file_;
    PlayerOptions kept_;
    bool fullscreen_, reducedMotion_;
    backend::Window::Geometry geometry_;
};

}  // namespace

int RunWindow(const Options& options) {
    // The session (data folder, store, content lists) is made on a thread of its own while
    // the window and its GL context open, which take longer. It starts once SDL's video is
    // up: on the way there SDL may fork a helper (the desktop bus's launcher), and a child
    // forked while another thread holds a lock of the allocator's can hang on it (the
    // sanitizers' allocator does).
    const auto startSession = [&options] {
        std::string why;
        std::unique_ptr<Session> made = Session::Start(options, why);
        return std::make_pair(std::move(made), why);
    };
    std::future<std::pair<std::unique_ptr<Session>, std::string>> starting;
    backend::WindowOptions wo;
    wo.videoStarted = [&starting, &startSession] {
        starting = std::async(std::launch::async, startSession);
    };
    wo.width = options.width;
    wo.height = options.height;
    wo.fullscreen = options.fullscreen;
    wo.vsync = options.vsync;
    wo.x = options.player.x;
    wo.y = options.player.y;
    wo.contentDir = FindContent(options.contentDir);
    // The session's decoder is not there yet; the window reads its pictures with one of its own.
    services::SdlPictureDecoder windowPictures;
    wo.pictures = &windowPictures;
    if (!options.playerFile.empty())
        wo.controllerMappings = options.playerFile.parent_path() / "gamecontrollerdb.txt";
    wo.firstColour = scenes::StartupScene::LoadingColour(wo.contentDir);
    // The menu's first scene asks for the configuration document at once: libcurl, which the
    // first download loads, is loaded meanwhile, once the window is open (loading it while
    // the window opens held that up, both wanting the dynamic loader).
    std::future<void> curlLoading;
    if (!options.level && !options.offline) {
        wo.opened = [&curlLoading] {
            curlLoading = std::async(std::launch::async, [] { services::CurlLibrary::Get(); });
        };
    }
    std::string error;
    auto window = backend::Window::Open(wo, error);
    // Without a display the session was not started; its faults are still told first.
    auto [session, sessionError] = starting.valid() ? starting.get() : startSession();
    if (!session) {
        std::fprintf(stderr, "%s\n", sessionError.c_str());
        return 1;
    }
    if (!window) {
        std::fprintf(stderr, "slipstream: %s\n", error.c_str());
        return 1;
    }
    std::vector<std::string> problems;
    window->SetKeyBindings(backend::ReadKeyBindings(options.player.keys, problems));
    for (const std::string& p : problems)
        std::fprintf(stderr, "slipstream: %s: %s\n", options.playerFile.c_str(), p.c_str());
    PlayerOptionsKeeper keeper(options, *window);

    // The sound device opens once the first frame is on screen; what the game plays before
    // then waits for it.
    std::shared_ptr<backend::LateAudioOutput> audio;
    if (!options.mute) {
        audio = std::make_shared<backend::LateAudioOutput>(
            [dir = scenes::Content::Path("audio"), gain = options.player.volume](std::string& w) {
                return backend::OpenAudio(dir, false, w, gain);
            });
        session->world().audio().SetOutput(audio);
    }
    const auto takeAudio = [&audio](bool wait) {
        if (!audio) return;
        if (const auto warning = wait ? audio->Wait() : audio->Poll(); warning && !warning->empty())
            std::fprintf(stderr, "slipstream: %s\n", warning->c_str());
    };

    if (!session->OpenFirstScene(options, error)) {
        std::fprintf(stderr, "slipstream: %s\n", error.c_str());
        return 1;
    }

    // In the window the player closes or skips adverts.
    session->ads().SetAutoEnd(false);
    session->SetClipboard([](const std::string& text) { backend::Window::SetClipboardText(text); });
    ActionRouter router;
    engine::World& world = session->world();
    backend::CatchUp catchUp;
    // The pace is reported from the end of the first frame, which builds the first scene.
    auto started = backend::CatchUp::Clock::now();
    long long updates = 0, drawn = -1;
    while (!session->device().quitRequested()) {
        backend::FrameInput input = window->Poll();
        if (input.quit) break;
        if (input.focusGained && !*input.focusGained) router.FocusLost(world);
        if (input.background) {
            // Minimised or hidden is the desktop's background: a running level pauses as when
            // the focus goes, and the game's frames stop until the window is back.
            if (*input.background) router.FocusLost(world);
            world.SetApplicationPaused(*input.background);
            // The time away is no debt of missed updates.
            if (!*input.background) catchUp = backend::CatchUp{};
        }
        session->notifications().Poll();
        if (world.applicationPaused()) {
            window->Idle();
            continue;
        }
        if (session->ads().showing()) {
            // Back closes an interstitial that may be closed, or skips a video.
            for (const backend::ActionEvent& a : input.actions) {
                if (a.action == backend::Action::Back && a.pressed) {
                    session->ads().Close();
                    session->ads().Skip();
                }
            }
        } else {
            for (const engine::InputEvent& p : input.pointer) {
                if (p.kind == engine::InputEvent::Kind::PointerDown) router.PointerUsed();
            }
            for (const backend::ActionEvent& a : input.actions) {
                router.Apply(a, world);
                if (a.action == backend::Action::Back && a.pressed)
                    input.pointer.push_back({engine::InputEvent::Kind::BackKey});
            }
        }
        // The input belongs to the first update; the ones a late frame missed follow undrawn.
        const int due = catchUp.UpdatesDue(backend::CatchUp::Clock::now());
        session->Frame(input.pointer);
        for (int i = 1; i < due && !session->device().quitRequested(); ++i) session->Frame();
        router.Update(world);
        if (drawn >= 0) updates += due;
        keeper.Notice(*window);
        window->Render(world);
        if (options.frameDelayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(options.frameDelayMs));
        window->Present();
        if (++drawn == 0) started = backend::CatchUp::Clock::now();
        if (audio) audio->Open();
        takeAudio(false);
        const double elapsed =
            std::chrono::duration<double>(backend::CatchUp::Clock::now() - started).count();
        if (options.runFor > 0 && elapsed >= options.runFor) {
            takeAudio(true);
            std::fprintf(stderr,
                         "slipstream: %lld updates, %lld frames drawn in %.2f s; %s, volume "
                         "%.2f, reduced motion %s\n",
                         updates, drawn, elapsed, window->fullscreen() ? "full screen" : "windowed",
                         static_cast<double>(backend::PlayingVolume()),
                         engine::Accessibility::reducedMotion ? "on" : "off");
            break;
        }
    }
    keeper.Leave(*window);
    session->world().audio().SetOutput(nullptr);
    return 0;
}

}  // namespace app
