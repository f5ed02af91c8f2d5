/*
 * Checks how the save folder is found and made ready. ResolveDataFolder tries an explicit
 * override, then XDG_DATA_HOME, then HOME, then the user database; PrepareDataFolder creates the
 * folder, tries it out and returns either nothing or a one-line message. The lookup reads the
 * process environment, which all tests share, so the fixture restores the variables after each
 * test.
 */
#include "platform/services/store/DataFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "unit/services/StoreTestSupport.h"

namespace services {
namespace {

namespace fs = std::filesystem;
using storetest::ListDir;
using storetest::TempDir;
using storetest::WriteFile;

// Sets environment variables for one test and puts the old values back after it.
class DataFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"HOME", "XDG_DATA_HOME"}) {
            const char* value = std::getenv(name);
            // The value is copied because a later setenv may invalidate the pointer from getenv.
            // An unset variable is stored as nullopt, to keep it apart from one that is set but
            // empty.
            saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                // Setting an empty string would not undo the change, since the variable would then
                // exist.
                unsetenv(name.c_str());
            }
        }
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
    TempDir dir_;
};

TEST_F(DataFolderTest, OverrideWins) {
    setenv("XDG_DATA_HOME", "/xdg", 1);
    setenv("HOME", "/home/someone", 1);
    // The override is taken as it stands; the game's own folder name is added only to the paths
    // from the environment.
    EXPECT_EQ(ResolveDataFolder("/games/slip"), fs::path("/games/slip"));
}

TEST_F(DataFolderTest, RelativeOverrideIsMadeAbsolute) {
    EXPECT_EQ(ResolveDataFolder("saves"), fs::current_path() / "saves");
}

TEST_F(DataFolderTest, XdgDataHomeComesNext) {
    setenv("XDG_DATA_HOME", "/xdg/data", 1);
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(ResolveDataFolder(), fs::path("/xdg/data/slipstream"));
}

TEST_F(DataFolderTest, HomeWhenXdgIsUnsetEmptyOrRelative) {
    setenv("HOME", "/home/someone", 1);
    const fs::path expected("/home/someone/.local/share/slipstream");
    // The same result is expected three times, for XDG_DATA_HOME unset, empty and relative.
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(ResolveDataFolder(), expected);
    setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(ResolveDataFolder(), expected);
    setenv("XDG_DATA_HOME", "relative/data", 1);  // the XDG spec says to ignore it
    EXPECT_EQ(ResolveDataFolder(), expected);
}

TEST_F(DataFolderTest, NoHomeFallsBackToTheUserDatabase) {
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    const fs::path found = ResolveDataFolder();
    // An account may have no home on record, so an empty path is accepted; any other answer must
    // be absolute and end in the game's folder.
    if (!found.empty()) {
        EXPECT_TRUE(found.is_absolute()) << found;
        EXPECT_EQ(found.filename(), "slipstream");
    }
}

TEST_F(DataFolderTest, PrepareCreatesNestedFoldersAndLeavesNoProbe) {
    const fs::path folder = dir_.path() / "a" / "b" / "slipstream";
    // No value means success, the reverse of a bool result.
    EXPECT_EQ(PrepareDataFolder(folder), std::nullopt);
    EXPECT_TRUE(fs::is_directory(folder));
    // The folder is tried out by writing to it, and that trial file must be gone afterwards.
    EXPECT_TRUE(ListDir(folder).empty());
    EXPECT_EQ(PrepareDataFolder(folder), std::nullopt);  // existing is fine
}

TEST_F(DataFolderTest, FolderUnderARegularFileGivesAMessage) {
    // A regular file stands where a parent folder is needed, so creating the path fails with the
    // system's "Not a directory".
    WriteFile(dir_.path() / "file", "not a folder");
    const fs::path folder = dir_.path() / "file" / "slipstream";
    const std::optional<std::string> error = PrepareDataFolder(folder);
    ASSERT_TRUE(error);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(error->rfind("slipstream: cannot use data folder " + folder.string() + ": ", 0), 0u)
        << *error;
    EXPECT_NE(error->find("Not a directory"), std::string::npos) << *error;
    EXPECT_EQ(error->find('\n'), std::string::npos);
}

TEST_F(DataFolderTest, FolderThatIsARegularFileGivesAMessage) {
    WriteFile(dir_.path() / "slipstream", "not a folder");
    // Here the last part of the path is itself the file; the message has to name it, whatever its
    // wording.
    const std::optional<std::string> error = PrepareDataFolder(dir_.path() / "slipstream");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find((dir_.path() / "slipstream").string()), std::string::npos) << *error;
}

TEST_F(DataFolderTest, NoFolderAtAllGivesAMessage) {
    // An empty path, which ResolveDataFolder can return, must yield a message too.
    const std::optional<std::string> error = PrepareDataFolder({});
    ASSERT_TRUE(error);
    EXPECT_EQ(error->rfind("slipstream: ", 0), 0u) << *error;
}

TEST_F(DataFolderTest, ReadOnlyFolderGivesPermissionDenied) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
    const fs::path folder = dir_.path() / "locked";
    fs::create_directories(folder);
    // The owner may list and enter the folder but not write to it. It already exists, so creating
    // it cannot fail and only the trial write reveals the problem.
    chmod(folder.c_str(), 0500);
    const std::optional<std::string> error = PrepareDataFolder(folder);
    // Unlocked before ASSERT_TRUE, which would leave the test at once and keep the folder locked.
    chmod(folder.c_str(), 0700);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("Permission denied"), std::string::npos) << *error;
}

}  // namespace
}  // namespace services
