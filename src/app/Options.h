#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/PlayerOptions.h"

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
    // Headless: the device's clock, notifications, reachability and bridge are the sandbox
    // ones (reachable only as the script says; nothing opened or copied).
    bool sim = false;
    std::string clock;           // sim: the local date-time the device clock starts at (ISO 8601)
    std::string settingsFile;    // else content/settings.json
    std::string configUrl;       // replaces the settings' XMLLink
    bool offline = false;        // the device starts unreachable
    bool reducedMotion = false;  // no camera shake, speed streaks or flashes
    bool adTest = false;         // the ad test panels on the kept-alive canvas
    // Window.
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    bool mute = false;
    bool vsync = true;
    int frameDelayMs = 0;  // every drawn frame takes this much longer (a slow machine, on purpose)
    double runFor = 0;  // quit after this many seconds of wall time, reporting the pace; 0: never
    // The player's options file and what it held; the window writes it back when the player
    // changes an option in the game.
    std::filesystem::path playerFile;
    PlayerOptions player;
};

}  // namespace app
