#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The choices a player makes once and keeps between runs, in
// $XDG_CONFIG_HOME/slipstream/options.toml (else ~/.config/slipstream). The game writes the
// file back, with its comments, when the player changes one of them in the game; the command
// line overrides them for one run without touching the file.
struct PlayerOptions {
    int width = 1280;
    int height = 720;
    std::optional<int> x, y;  // the window's place on the desktop, once the player has moved it
    bool fullscreen = false;
    bool vsync = true;
    float volume = 1;  // master volume, 0 to 1
    bool reducedMotion = false;
    // Action name ("steer_left", "steer_right", "pause", "submit", "back") → key names as the
    // desktop spells them ("Left", "A", "Space"). Actions left out keep their usual keys.
    std::map<std::string, std::vector<std::string>> keys;

    bool operator==(const PlayerOptions&) const = default;

    // $XDG_CONFIG_HOME/slipstream/options.toml, else ~/.config/slipstream/options.toml.
    static std::filesystem::path DefaultFile();

    // The options in `file`; the defaults when there is none. A file that cannot be read as
    // options is moved aside to options.toml.damaged (never over an earlier one) and named in
    // `message`, and the defaults are used.
    static PlayerOptions Load(const std::filesystem::path& file, std::string& message);
    // Writes the options, commented, through a temporary file; false with `message` on failure.
    bool Save(const std::filesystem::path& file, std::string& message) const;
};

}  // namespace app
