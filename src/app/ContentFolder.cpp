/*
 * Picks the content folder from three candidates in turn; only the installed one is checked for
 * vehicles.json.
 */
#include "app/ContentFolder.h"

#include <system_error>

namespace app {

namespace {

bool HoldsContent(const std::filesystem::path& folder) {
    std::error_code ec;
    return std::filesystem::is_regular_file(folder / "vehicles.json", ec);
}

std::filesystem::path InstalledBesideBinary() {
    std::error_code ec;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    // Two steps up drop the binary's name and its folder: /usr/games/slipstream gives /usr, then
    // /usr/share/games/slipstream.
    return binary.parent_path().parent_path() / "share" / "games" / "slipstream";
}

}  // namespace

std::filesystem::path FindContent(const std::string& option) {
    if (!option.empty()) return option;
    if (const auto installed = InstalledBesideBinary();
        !installed.empty() && HoldsContent(installed))
        return installed;
    return SLIPSTREAM_CONTENT_DIR;
}

}  // namespace app
