/*
 * Checks how installed apps are found through desktop entries: one function lists the applications
 * folders from the XDG variables, the other looks for an id's .desktop file in a list of folders.
 * The first test builds a small tree and passes its folders in; the second changes the process
 * environment and puts it back before it ends.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/services/device/InstalledApps.h"

namespace {

namespace fs = std::filesystem;

TEST(InstalledApps, ADesktopEntryOfThatIdInAnyApplicationFolder) {
    // The process id keeps runs at the same time apart, and remove_all clears what an earlier run
    // with that id left.
    const fs::path dir =
        fs::temp_directory_path() / ("slipstream-apps-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "one/applications");
    fs::create_directories(dir / "two/applications/sub");
    std::ofstream(dir / "two/applications/com.example.game.desktop") << "[Desktop Entry]\n";
    // These two files lie where sub/x and ../../outside would lead from two/applications, so
    // joining such an id to the folder would find them and fail the test.
    std::ofstream(dir / "two/applications/sub/x.desktop") << "[Desktop Entry]\n";
    std::ofstream(dir / "outside.desktop") << "[Desktop Entry]\n";
    const std::vector<fs::path> folders = {dir / "one/applications", dir / "two/applications"};

    EXPECT_TRUE(services::HasDesktopEntry("com.example.game", folders));
    EXPECT_FALSE(services::HasDesktopEntry("com.example.other", folders));
    // Names with a path separator are never looked up, even where such a file exists.
    for (const char* id : {"sub/x", "../../outside", "", "..", "https://store.example.com/x"}) {
        EXPECT_FALSE(services::HasDesktopEntry(id, folders)) << id;
    }
    fs::remove_all(dir);
}

TEST(InstalledApps, FoldersFollowTheBaseDirectoryVariables) {
    const char* oldHome = std::getenv("XDG_DATA_HOME");
    const char* oldDirs = std::getenv("XDG_DATA_DIRS");
    // Copied now, because setenv may invalidate the pointers getenv returned.
    const std::string savedHome = oldHome ? oldHome : "", savedDirs = oldDirs ? oldDirs : "";
    ::setenv("XDG_DATA_HOME", "/home/u/data", 1);
    ::setenv("XDG_DATA_DIRS", "/opt/share::relative:/usr/share", 1);
    // The home folder comes first, then the listed ones in order; the empty and the relative entry
    // are dropped.
    EXPECT_EQ(services::ApplicationFolders(),
              (std::vector<fs::path>{"/home/u/data/applications", "/opt/share/applications",
                                     "/usr/share/applications"}));
    ::unsetenv("XDG_DATA_DIRS");
    EXPECT_EQ(services::ApplicationFolders().back(), fs::path("/usr/share/applications"));
    if (oldHome) {
        ::setenv("XDG_DATA_HOME", savedHome.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    if (oldDirs) ::setenv("XDG_DATA_DIRS", savedDirs.c_str(), 1);
}

}  // namespace
