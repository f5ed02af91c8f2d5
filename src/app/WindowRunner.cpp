/*
 * Plays the game in a visible window, from start-up to the player closing it. The session is
 * started first, then the window and the sound output are opened, and the first scene is opened
 * last. After that each turn of the loop polls input, applies it to the world, advances the world
 * by a frame, and draws and presents it. A failure before the loop is printed and ends the run
 * with status 1.
 */
#include "app/WindowRunner.h"

#include <cstdio>

#include "app/ActionRouter.h"
#include "app/Session.h"
#include "platform/backend/Window.h"
#include "platform/backend/audio/OpenAudio.h"
#include "scenes/content/Content.h"

namespace app {

int RunWindow(const Options& options) {
    std::string error;
    auto session = Session::Start(options, error);
    if (!session) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    backend::WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.fullscreen = options.fullscreen;
    wo.vsync = options.vsync;
    wo.contentDir = scenes::Content::root();
    auto window = backend::Window::Open(wo, error);
    if (!window) {
        std::fprintf(stderr, "slipstream: %s\n", error.c_str());
        return 1;
    }
    std::string warning;
    auto audio = backend::OpenAudio(scenes::Content::Path("audio"), options.mute, warning);
    // Trouble with sound is reported but does not stop the game.
    if (!warning.empty()) std::fprintf(stderr, "slipstream: %s\n", warning.c_str());
    session->world().audio().SetOutput(audio);

    Options first = options;
    // Works on a copy because `options` is const. Content without a Startup scene opens at level 1
    // unless a level was asked for.
    if (!first.level && !session->world().HasScene("Startup")) first.level = 1;
    if (!session->OpenFirstScene(first, error)) {
        std::fprintf(stderr, "slipstream: %s\n", error.c_str());
        return 1;
    }

    ActionRouter router;
    engine::World& world = session->world();
    for (;;) {
        backend::FrameInput input = window->Poll();
        if (input.quit) break;
        // `focusGained` is empty when the focus did not change in this poll; otherwise true
        // resumes the world and false pauses it and tells the router.
        if (input.focusGained) {
            world.SetApplicationPaused(!*input.focusGained);
            if (!*input.focusGained) router.FocusLost(world);
        }
        // Actions go in before the world's frame, so that frame already sees them.
        for (const backend::ActionEvent& a : input.actions) router.Apply(a, world);
        world.Frame(input.pointer);
        window->Render(world);
        window->Present();
    }
    // Locals are destroyed in reverse order, `audio` before `session`, so the world is told to
    // drop its output first.
    session->world().audio().SetOutput(nullptr);
    return 0;
}

}  // namespace app
