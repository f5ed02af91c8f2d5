/*
 * Loads and saves the player's options as TOML. Parse starts from the defaults and overwrites what
 * the file names, throwing on a bad value; Load turns any such exception into a renamed file, a
 * message and plain defaults. Save writes the whole text to a neighbouring file and renames it
 * over the old one. What Save writes has to stay within the kinds and ranges that Parse accepts,
 * or the next run would set the file aside.
 */
#include "app/PlayerOptions.h"

#include <toml++/toml.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace app {

namespace {

namespace fs = std::filesystem;

constexpr const char* kActions[] = {"steer_left", "steer_right", "pause", "submit", "back"};

bool KnownAction(const std::string& name) {
    for (const char* a : kActions)
        if (name == a) return true;
    return false;
}

// Reads one value of the expected kind and range; a value of another kind or out of range is a
// damaged file, since the game wrote none such.
template <typename T>
void Read(const toml::table& t, const char* key, T& into, double low, double high) {
    const toml::node* node = t.get(key);
    // An absent key leaves the caller's value alone, which is how defaults survive a partial file.
    if (!node) return;
    std::optional<T> v = node->value_exact<T>();
    // TOML tells 1 from 1.0, and Save prints a full volume as "1", so a whole number has to be
    // accepted where a double is expected.
    if constexpr (std::is_same_v<T, double>) {
        if (!v) {
            if (const auto whole = node->value_exact<int64_t>()) v = double(*whole);
        }
    }
    if (!v) throw std::runtime_error(std::string(key) + " has the wrong kind of value");
    if constexpr (!std::is_same_v<T, bool>) {
        // Phrased as "not inside the range" so that nan, which TOML allows, is rejected too: both
        // of its comparisons are false.
        if (!(double(*v) >= low && double(*v) <= high))
            throw std::runtime_error(std::string(key) + " is out of range");
    }
    into = *v;
}

PlayerOptions Parse(const fs::path& file) {
    const toml::table root = toml::parse_file(file.string());
    PlayerOptions o;
    if (const toml::table* w = root["window"].as_table()) {
        // TOML integers have 64 bits; the values are read at that width and narrowed to int only
        // after the range check.
        int64_t width = o.width, height = o.height, x = 0, y = 0;
        Read(*w, "width", width, 320, 7680);
        Read(*w, "height", height, 240, 4320);
        o.width = int(width), o.height = int(height);
        // One coordinate is enough to set both, the other becoming 0: a file with just x = 40
        // places the window at (40, 0). With neither, the position stays unset.
        if (w->contains("x") || w->contains("y")) {
            Read(*w, "x", x, -100000, 100000);
            Read(*w, "y", y, -100000, 100000);
            o.x = int(x), o.y = int(y);
        }
        Read(*w, "fullscreen", o.fullscreen, 0, 1);
        Read(*w, "vsync", o.vsync, 0, 1);
    }
    if (const toml::table* s = root["sound"].as_table()) {
        double volume = o.volume;
        Read(*s, "volume", volume, 0, 1);
        o.volume = float(volume);
    }
    if (const toml::table* m = root["motion"].as_table())
        Read(*m, "reduced", o.reducedMotion, 0, 1);
    if (const toml::table* k = root["keys"].as_table()) {
        for (const auto& [action, keys] : *k) {
            const std::string name(action.str());
            const toml::array* list = keys.as_array();
            // An unknown action fails the whole file, whereas unknown keys in the other sections
            // are simply not looked at.
            if (!KnownAction(name) || !list)
                throw std::runtime_error("keys." + name + " is not a binding");
            // The entry is created before any key is read, so "pause = []" is kept as an action
            // with no keys, distinct from one left out.
            std::vector<std::string>& names = o.keys[name];
            for (const toml::node& key : *list) {
                const auto text = key.value_exact<std::string>();
                if (!text || text->empty())
                    throw std::runtime_error("keys." + name + " holds a key that is not a name");
                names.push_back(*text);
            }
        }
    }
    return o;
}

fs::path FreeAsideName(const fs::path& file) {
    fs::path aside = file.string() + ".damaged";
    std::error_code ec;
    // Tries .damaged, then .damaged.2, .damaged.3 and so on until a name is not taken.
    for (int n = 2; fs::exists(aside, ec); ++n)
        aside = file.string() + ".damaged." + std::to_string(n);
    return aside;
}

std::string Quoted(const std::string& text) {
    std::ostringstream out;
    // Streaming a toml value adds the quotes and escapes, so a key named with a quote or backslash
    // reads back unchanged.
    out << toml::value<std::string>(text);
    return out.str();
}

}  // namespace

fs::path PlayerOptions::DefaultFile() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return fs::path(config) / "slipstream" / "options.toml";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".config" / "slipstream" / "options.toml";
    return {};
}

PlayerOptions PlayerOptions::Load(const fs::path& file, std::string& message) {
    std::error_code ec;
    if (file.empty() || !fs::exists(file, ec)) return {};
    try {
        // Parse fills an object of its own, so a failure halfway leaves no mix of file values and
        // defaults.
        return Parse(file);
    } catch (const std::exception& e) {
        const fs::path aside = FreeAsideName(file);
        fs::rename(file, aside, ec);
        std::string what = e.what();
        // Only the first line of the error is kept, so the message stays on one line.
        if (const auto cut = what.find('\n'); cut != std::string::npos) what.resize(cut);
        message = file.string() + ": " + what + "; using the default options" +
                  (ec ? " (the file could not be moved aside: " + ec.message() + ")"
                      : ", the file is kept as " + aside.filename().string());
        return {};
    }
}

bool PlayerOptions::Save(const fs::path& file, std::string& message) const {
    std::error_code ec;
    // A failure here is not reported at once; it shows when the temporary file cannot be opened.
    fs::create_directories(file.parent_path(), ec);
    std::ostringstream out;
    out << "# Slipstream's options. The game writes this file when you change an option in the\n"
           "# game; you may edit it too while the game is not running. Command-line options\n"
           "# override it for one run.\n\n"
        << "[window]\n"
        << "# Size in pixels, and the place on the desktop once the window has been moved.\n"
        << "width = " << width << "\nheight = " << height << "\n";
    if (x && y) out << "x = " << *x << "\ny = " << *y << "\n";
    out << "fullscreen = " << (fullscreen ? "true" : "false") << "\n"
        << "# Wait for the display between frames (off: pace frames by sleeping).\n"
        << "vsync = " << (vsync ? "true" : "false") << "\n\n"
        << "[sound]\n# Master volume, from 0 (silent) to 1.\nvolume = " << volume << "\n\n"
        << "[motion]\n# No camera shake, speed streaks or flashes, and slower page transitions.\n"
        << "reduced = " << (reducedMotion ? "true" : "false") << "\n\n"
        << "[keys]\n# Keys for steer_left, steer_right, pause, submit and back, by their names\n"
        << "# (\"Left\", \"A\", \"Space\", \"Escape\"). An action left out keeps its usual keys.\n";
    for (const auto& [action, names] : keys) {
        out << action << " = [";
        for (size_t i = 0; i < names.size(); ++i) out << (i ? ", " : "") << Quoted(names[i]);
        out << "]\n";
    }
    // Sits in the same folder as the target, so the rename swaps complete files and an interrupted
    // write leaves the old options intact.
    const fs::path temporary = file.string() + ".new";
    {
        std::ofstream f(temporary, std::ios::trunc);
        f << out.str();
        // A failed open or write leaves the stream in a failed state, so this one test covers
        // opening, writing and flushing. The block closes the file before the rename.
        if (!f.flush()) {
            message = temporary.string() + ": cannot be written";
            return false;
        }
    }
    fs::rename(temporary, file, ec);
    if (ec) message = file.string() + ": " + ec.message();
    return !ec;
}

}  // namespace app
