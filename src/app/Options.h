#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// Everything the command line can say, for both the window and the headless runner.
struct Options {
    std::string dataDir;
    std::string contentDir;
    std::uint32_t seed = 1;
    std::optional<int> level;    // 1-based; opens the level scene directly
    std::optional<int> vehicle;  // 1-based
    std::string script;          // sim: commands from this file, else standard input
    bool render = false;         // sim: draw every frame into a hidden window
    bool autopilot = false;
    // Window.
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    bool mute = false;
    bool vsync = true;
};

}  // namespace app
