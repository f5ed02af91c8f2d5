/*
 * Picks the folder for saved state and checks that it can be used. ResolveDataFolder only works
 * out a path and answers an empty one when it finds none; PrepareDataFolder takes that path, turns
 * the empty case into a message for the user, and otherwise creates the folder and tries it with a
 * real file.
 */
#include "platform/services/store/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace services {

namespace {

constexpr const char* kAppFolder = "slipstream";

// An empty HOME counts as unset, and the user database is asked instead; an empty result means
// neither had a home.
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf may answer -1 for "no fixed limit", hence the fallback size.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 even when the user has no entry, so `found` must be checked too. Its
    // strings point into `buffer`, and the return copies the path out before that goes away.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir) {
        return found->pw_dir;
    }
    return {};
}

std::string Failure(const std::filesystem::path& dir, const std::string& why) {
    return "slipstream: cannot use data folder " + dir.string() + ": " + why;
}

}  // namespace

std::filesystem::path ResolveDataFolder(const std::filesystem::path& overrideDir) {
    try {
        if (!overrideDir.empty()) {
            std::error_code ec;
            std::filesystem::path absolute = std::filesystem::absolute(overrideDir, ec);
            return ec ? overrideDir : absolute;
        }
        // Looking at the first character rejects both an empty and a relative value; either falls
        // through to the home folder.
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
            return std::filesystem::path(xdg) / kAppFolder;
        }
        const std::string home = HomeFolder();
        if (home.empty()) return {};
        return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
    } catch (const std::exception&) {
        return {};
    }
}

std::optional<std::string> PrepareDataFolder(const std::filesystem::path& dir) {
    try {
        if (dir.empty()) {
            return std::string(
                "slipstream: cannot find a data folder: set HOME or XDG_DATA_HOME, or give "
                "--data-dir");
        }
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec) return Failure(dir, ec.message());
        if (!std::filesystem::is_directory(dir, ec)) {
            return Failure(dir, ec ? ec.message() : std::string("not a folder"));
        }
        // Creating a file tests what permission bits alone may not show, such as a read-only file
        // system. The process id keeps two running copies from using the same name.
        const std::filesystem::path probe =
            dir / (".write-probe-" + std::to_string(static_cast<long>(getpid())));
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) {
            // Saved at once, because building the message may change errno.
            const int err = errno;
            return Failure(dir, std::generic_category().message(err));
        }
        ::close(fd);
        if (::unlink(probe.c_str()) != 0) {
            const int err = errno;
            return Failure(dir, "cannot remove " + probe.string() + ": " +
                                    std::generic_category().message(err));
        }
        return std::nullopt;
    } catch (const std::exception& e) {
        return Failure(dir, e.what());
    }
}

}  // namespace services
