/*
 * Looks for an application's desktop entry in the XDG folders. ApplicationFolders builds the list
 * from the environment on each call, the user's folder first, and HasDesktopEntry stops at the
 * first folder with a match.
 */
#include "platform/services/device/InstalledApps.h"

#include <cstdlib>
#include <string_view>

namespace services {

namespace {

// Unset and empty variables look the same to the callers, so both get the fallback.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The id becomes part of a file name; a separator in it could lead the lookup out of the folder.
bool LookableId(const std::string& id) {
    if (id.empty() || id == "." || id == "..") return false;
    for (const char c : id) {
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    }
    return true;
}

}  // namespace

std::vector<std::filesystem::path> ApplicationFolders() {
    std::vector<std::filesystem::path> folders;
    // Relative entries are not folders of this desktop: the base directory rules ignore them.
    const auto add = [&folders](const std::filesystem::path& base) {
        if (base.is_absolute()) folders.push_back(base / "applications");
    };
    const std::string dataHome = Env("XDG_DATA_HOME");
    if (!dataHome.empty()) {
        // A relative XDG_DATA_HOME is dropped by add, and HOME is not tried in its place.
        add(dataHome);
    } else if (const std::string home = Env("HOME"); !home.empty()) {
        add(std::filesystem::path(home) / ".local/share");
    }
    std::string dirs = Env("XDG_DATA_DIRS");
    if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
    std::string_view rest = dirs;
    while (!rest.empty()) {
        // "/a::/b" yields /a/applications and /b/applications, the empty entry being skipped.
        const std::size_t colon = rest.find(':');
        const std::string_view one = rest.substr(0, colon);
        if (!one.empty()) add(std::filesystem::path(one));
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return folders;
}

bool HasDesktopEntry(const std::string& id) {
    return HasDesktopEntry(id, ApplicationFolders());
}

bool HasDesktopEntry(const std::string& id, const std::vector<std::filesystem::path>& folders) {
    if (!LookableId(id)) return false;
    for (const std::filesystem::path& folder : folders) {
        // With an error code, a missing folder counts as no match instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(folder / (id + ".desktop"), ec)) return true;
    }
    return false;
}

}  // namespace services
