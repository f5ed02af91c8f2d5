#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/Options.h"

namespace engine {
class PictureDecoder;
class World;
}  // namespace engine

namespace app {

// What `sim --render` draws into: a hidden window.
class HiddenWindow {
  public:
    virtual ~HiddenWindow() = default;
    // Draws the scene and the canvases, as the window does every frame.
    virtual void Render(engine::World& world) = 0;
    // Writes the frame last rendered as a PNG.
    virtual bool Screenshot(const std::filesystem::path& png, std::string& error) = 0;
};

// The window's side of the game (SDL, OpenGL, fonts, input, sound output and the window's
// loop) is a module of its own, loaded when a window is to be opened: the commands that draw
// nothing start without its libraries. The module takes the rest of the game from the
// executable that loads it.
struct WindowModule {
    const char* version;  // the game's version it was built with
    // Plays in a window until the player closes it; returns the exit status.
    int (*runWindow)(const Options& options);
    // A hidden window for `sim --render`; nullptr and a one-line reason when none opens.
    std::unique_ptr<HiddenWindow> (*openHidden)(int width, int height,
                                                const std::filesystem::path& contentDir,
                                                engine::PictureDecoder* pictures,
                                                std::string& error);

    // Loaded on the first call, from beside the executable (a build) or from the lib folder
    // of the prefix it is installed in; nullptr and a one-line reason when it cannot be.
    static const WindowModule* Load(std::string& error);
};

// The module's one exported function, which returns its table.
extern "C" const WindowModule* slipstream_window_module();

}  // namespace app
