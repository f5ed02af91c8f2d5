/*
 * Checks the SQLite-backed store against real files: what it keeps, what it does with a file it
 * cannot use, and how it carries on when the file changes under it. The fixture gives a test a
 * folder of its own, a reporter that collects the store's messages, and a second SQLite connection
 * to look at or alter the file. Tests usually close the store, change or read the file, and open
 * it again, since only a new store shows what really reached the disk. Damaged or foreign files
 * must be moved aside with their bytes intact, with one message.
 */
#include "platform/services/store/SqliteStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <climits>
#include <ctime>
#include <functional>
#include <random>
#include <regex>

#include "unit/services/StoreTestSupport.h"

namespace services {
namespace {

namespace fs = std::filesystem;
using storetest::ListDir;
using storetest::ReadFile;
using storetest::TempDir;
using storetest::WriteFile;

// The inode number identifies the file itself and not its path: it stays when a file is written
// over in place and differs when another file is renamed onto the path.
ino_t Inode(const fs::path& file) {
    struct stat st {};
    EXPECT_EQ(stat(file.c_str(), &st), 0) << file;
    return st.st_ino;
}

class SqliteStoreTest : public ::testing::Test {
  protected:
    // Opens the store in dir_, collecting what it reports.
    std::unique_ptr<SqliteStore> OpenStore() {
        // Opening through this helper also expects that nothing was moved aside, so a test that
        // uses it to reopen checks that the file was accepted as it is.
        auto opened = SqliteStore::Open(dir_.path(), Reporter());
        EXPECT_TRUE(opened.store) << opened.error;
        EXPECT_TRUE(opened.movedAside.empty()) << opened.movedAside;
        return std::move(opened.store);
    }
    SqliteStore::Reporter Reporter() {
        // The reporter refers to the fixture, so stores that use it must be gone before the
        // fixture is. The locals of a test body are.
        return [this](const std::string& line) { reports_.push_back(line); };
    }
    fs::path File() const { return dir_.path() / "prefs.sqlite3"; }
    long ReportsSaying(const std::string& text) const {
        return std::count_if(reports_.begin(), reports_.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    }

    // Runs SQL on the file through a connection of its own.
    void RawExec(const std::string& sql) {
        // When no other connection is open, closing this one folds SQLite's journal into the main
        // file, so tests can then read the whole database from that single file.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }
    long long RawCount(const std::string& sql) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        // Stays -1 when the statement fails or gives no row, so a missing table is not mistaken
        // for a count of 0.
        long long count = -1;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            count = sqlite3_column_int64(stmt, 0);
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return count;
    }

    // Expects a damaged file to have been moved aside as found, reported on one line, and a
    // fresh, working store to be at the original path. Returns the aside path.
    fs::path ExpectMovedAside(const std::string& damagedBytes) {
        // The counts below cover what is reported from here on, which lets a test call this twice.
        reports_.clear();
        auto opened = SqliteStore::Open(dir_.path(), Reporter());
        EXPECT_TRUE(opened.store) << opened.error;
        // EXPECT does not stop the function, so it leaves here before a null store would be used.
        if (!opened.store) return {};
        const fs::path aside = opened.movedAside;
        // The name carries date and time and, when that name is taken, a counter, as in
        // prefs.sqlite3.damaged-20260102-030405-2.
        EXPECT_TRUE(std::regex_match(aside.filename().string(),
                                     std::regex(R"(prefs\.sqlite3\.damaged-\d{8}-\d{6}(-\d+)?)")))
            << aside;
        EXPECT_EQ(aside.parent_path(), dir_.path());
        const std::string asideBytes = ReadFile(aside);
        // Compared as a plain condition, so a failure prints the two sizes and not thousands of
        // raw bytes.
        EXPECT_TRUE(asideBytes == damagedBytes)
            << "the aside file (" << asideBytes.size() << " bytes) must be the damaged one ("
            << damagedBytes.size() << " bytes) as it was";
        EXPECT_EQ(reports_.size(), 1u);
        if (!reports_.empty()) {
            EXPECT_NE(reports_[0].find(File().string()), std::string::npos) << reports_[0];
            EXPECT_NE(reports_[0].find(aside.string()), std::string::npos) << reports_[0];
            EXPECT_EQ(reports_[0].find('\n'), std::string::npos) << reports_[0];
        }
        EXPECT_TRUE(opened.store->All().empty());
        opened.store->SetInt("fresh", 1);
        // Closed before reopening, so the value read next comes from the disk. The report count
        // must stay at 1: the second open finds nothing wrong with the fresh file.
        opened.store.reset();
        auto again = OpenStore();
        EXPECT_EQ(again->GetInt("fresh"), 1);
        EXPECT_EQ(reports_.size(), 1u);
        return aside;
    }

    TempDir dir_;
    std::vector<std::string> reports_;
};

TEST_F(SqliteStoreTest, CreatesTheFileInTheDataFolder) {
    auto store = OpenStore();
    EXPECT_EQ(store->FilePath(), File());
    EXPECT_TRUE(fs::is_regular_file(File()));
    EXPECT_EQ(RawCount("SELECT count(*) FROM entries"), 0);
    EXPECT_FALSE(store->HasUnsavedChanges());
}

TEST_F(SqliteStoreTest, UsesWalJournal) {
    // The returned store is not kept, so it is closed again at the end of this statement and the
    // header below is read from a closed file.
    OpenStore();
    // The journal mode is kept in the file header: bytes 18 and 19 are 2 for WAL.
    const std::string header = ReadFile(File()).substr(0, 20);
    ASSERT_EQ(header.size(), 20u);
    EXPECT_EQ(header[18], 2);
    EXPECT_EQ(header[19], 2);
}

TEST_F(SqliteStoreTest, ValuesPersistAcrossReopen) {
    {
        auto store = OpenStore();
        store->SetInt("level", 7);
        store->SetInt("min", INT_MIN);
        store->SetInt("max", INT_MAX);
        store->SetString("name", "Ada");
        store->SetString("empty", "");
        // These two keys change kind, one in each direction, so the reopened store must show the
        // last kind and nothing of the first.
        store->SetInt("changes", 1);
        store->SetString("changes", "now a string");
        store->SetString("back", "x");
        store->SetInt("back", -3);
    }
    auto store = OpenStore();
    const std::vector<StoreEntry> expected = {{"back", -3},
                                              {"changes", std::string("now a string")},
                                              {"empty", std::string()},
                                              {"level", 7},
                                              {"max", INT_MAX},
                                              {"min", INT_MIN},
                                              {"name", std::string("Ada")}};
    EXPECT_EQ(store->All(), expected);
    EXPECT_EQ(store->GetInt("changes", -1), -1);
    EXPECT_EQ(store->GetString("back", "d"), "d");
    EXPECT_TRUE(reports_.empty());
}

TEST_F(SqliteStoreTest, WritesAreOnDiskWhenSetReturns) {
    auto store = OpenStore();
    store->SetInt("coins", 250);
    store->SetString("hero", "Nia");
    // Another connection sees them while the store is still open.
    EXPECT_EQ(RawCount("SELECT int_value FROM entries WHERE key = 'coins'"), 250);
    EXPECT_EQ(RawCount("SELECT count(*) FROM entries WHERE key = 'hero' AND text_value = 'Nia'"),
              1);
}

TEST_F(SqliteStoreTest, AwkwardTextIsStoredAsIs) {
    // Quotes, semicolons and parameter marks such as ?1 would break or change a statement put
    // together from text. The given lengths of 7 and 10 keep the zero bytes, where a string built
    // from a plain literal would end at the first one.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"it's", "O'Brien said \"hi\""},
        {"'; DROP TABLE entries; --", "x'); DELETE FROM entries; --"},
        {"\" OR 1=1 --", "' OR '1'='1"},
        {"?1", "?2 :name @x $y"},
        {"\xE6\x97\xA5\xE6\x9C\xAC", "\xF0\x9F\x9A\x80 caf\xC3\xA9 \xD0\x9F\xD1\x80\xD0\xB8"},
        {"back\\slash", "tab\tnew\nline\r"},
        {std::string("nul\0key", 7), std::string("nul\0value\0", 10)},
        {"percent %s %d %n", "%%"},
        {"big", std::string(200000, 'z')},
    };
    {
        auto store = OpenStore();
        for (const auto& [key, value] : cases) store->SetString(key, value);
        store->SetInt("' OR 1=1; --", 99);
    }
    auto store = OpenStore();
    for (const auto& [key, value] : cases) {
        EXPECT_TRUE(store->HasKey(key)) << key;
        EXPECT_EQ(store->GetString(key), value) << key;
    }
    EXPECT_EQ(store->GetInt("' OR 1=1; --"), 99);
    // The extra entry is the int set after the loop. The count also shows that no two of these
    // keys were taken for the same one.
    EXPECT_EQ(store->All().size(), cases.size() + 1);
    EXPECT_EQ(RawCount("SELECT count(*) FROM entries"), static_cast<long long>(cases.size() + 1));
}

TEST_F(SqliteStoreTest, GarbageFileIsMovedAsideAndAFreshStoreStarts) {
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(12345);
    std::string garbage = "this is not a database, just bytes\n";
    while (garbage.size() < 5000) garbage.push_back(static_cast<char>(random()));
    WriteFile(File(), garbage);
    ExpectMovedAside(garbage);
}

TEST_F(SqliteStoreTest, ShortGarbageFileIsMovedAside) {
    // These 15 characters are one short of SQLite's 16-byte file mark, which ends in a zero byte.
    WriteFile(File(), "SQLite format 3");  // the start of a header, no more
    ExpectMovedAside("SQLite format 3");
}

TEST_F(SqliteStoreTest, TruncatedDatabaseIsMovedAside) {
    {
        auto store = OpenStore();
        // 400 texts of 300 bytes make about 120,000 bytes, enough to spread over many pages, so a
        // cut in the middle loses real data.
        for (int i = 0; i < 400; ++i) {
            store->SetString("key" + std::to_string(i), std::string(300, 'a' + i % 26));
        }
    }
    std::string bytes = ReadFile(File());
    ASSERT_GT(bytes.size(), 40000u);
    ASSERT_FALSE(fs::exists(File().string() + "-wal"));  // all of it is in the main file
    // Half of a file of whole 4096-byte pages is a multiple of 2048, so 1000 more can never fall
    // on a page boundary.
    bytes.resize(bytes.size() / 2 + 1000);               // cut mid-page
    WriteFile(File(), bytes);
    ExpectMovedAside(bytes);
}

TEST_F(SqliteStoreTest, DatabaseCutAtAPageBoundaryIsMovedAside) {
    {
        auto store = OpenStore();
        for (int i = 0; i < 400; ++i) {
            store->SetString("key" + std::to_string(i), std::string(300, 'a' + i % 26));
        }
    }
    std::string bytes = ReadFile(File());
    // The integer division rounds down to whole pages: a file of 41 pages keeps 20. The pages left
    // are intact, so the damage shows only in that others are missing.
    bytes.resize(bytes.size() / 4096 / 2 * 4096);
    WriteFile(File(), bytes);
    ExpectMovedAside(bytes);
}

TEST_F(SqliteStoreTest, DamagedPageIsMovedAside) {
    {
        auto store = OpenStore();
        for (int i = 0; i < 400; ++i) {
            store->SetString("key" + std::to_string(i), std::string(300, 'a' + i % 26));
        }
    }
    std::string bytes = ReadFile(File());
    // Overwrite the page headers of a few b-tree pages (page 1 keeps its file header).
    for (size_t page = 2; page * 4096 < bytes.size(); page += 3) {
        for (size_t i = 0; i < 16; ++i) bytes[(page - 1) * 4096 + i] = static_cast<char>(0xEE);
    }
    WriteFile(File(), bytes);
    ExpectMovedAside(bytes);
}

TEST_F(SqliteStoreTest, CompanionFilesMoveAsideWithTheDamagedFile) {
    WriteFile(File(), std::string(3000, 'x'));
    // SQLite finds these files by the database's name. Left in place, the old -wal would stand
    // beside the fresh store; moved along under the new name, it stays with the database it
    // belongs to.
    WriteFile(File().string() + "-wal", "old wal");
    WriteFile(File().string() + "-shm", "old shm");
    const fs::path aside = ExpectMovedAside(std::string(3000, 'x'));
    EXPECT_EQ(ReadFile(aside.string() + "-wal"), "old wal");
    // The -shm is only an index that SQLite rebuilds from the -wal as it opens; it moves along.
    EXPECT_TRUE(fs::exists(aside.string() + "-shm"));
}

TEST_F(SqliteStoreTest, AnExistingAsideNameIsNeverOverwritten) {
    // Take the aside names of this second and the next few, so the move must count on.
    std::vector<fs::path> taken;
    const std::time_t now = std::time(nullptr);
    // Four names from now on cover the case that the second changes between here and the move.
    for (int offset = 0; offset < 4; ++offset) {
        const std::time_t when = now + offset;
        std::tm local{};
        localtime_r(&when, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        taken.push_back(File().string() + ".damaged-" + stamp);
        WriteFile(taken.back(), "earlier damaged copy " + std::to_string(offset));
    }
    WriteFile(File(), "garbage garbage garbage garbage garbage garbage garbage garbage garbage!");
    const fs::path aside = ExpectMovedAside(
        "garbage garbage garbage garbage garbage garbage garbage garbage garbage!");
    // The plain name counts as the first, so the counter starts at 2.
    EXPECT_TRUE(aside.string().ends_with("-2")) << aside;
    for (int offset = 0; offset < 4; ++offset) {
        EXPECT_EQ(ReadFile(taken[offset]), "earlier damaged copy " + std::to_string(offset));
    }
    // A second damage in the same second counts on as well.
    std::string damaged(2048, '\x01');
    {
        // Clears any journal files beside the path, so the new junk stands alone there. The error
        // code version does not throw.
        std::error_code ec;
        fs::remove(File().string() + "-wal", ec);
        fs::remove(File().string() + "-shm", ec);
    }
    WriteFile(File(), damaged);
    const fs::path second = ExpectMovedAside(damaged);
    // The copy set aside first must survive the second move unchanged, whether the new name
    // differs by its time or by its counter.
    EXPECT_NE(second, aside);
    EXPECT_EQ(ReadFile(aside).substr(0, 7), "garbage");
}

TEST_F(SqliteStoreTest, ForeignDatabaseIsMovedAside) {
    // A sound SQLite file whose entries table has other columns: being readable is not enough, the
    // layout has to be the store's own.
    RawExec("CREATE TABLE entries (a, b); INSERT INTO entries VALUES (1, 2);");
    const std::string bytes = ReadFile(File());
    ExpectMovedAside(bytes);
}

TEST_F(SqliteStoreTest, DatabaseWithATriggerIsMovedAside) {
    // Creates the file with the store's own tables and closes it, so that the trigger is the one
    // thing wrong with it.
    OpenStore();
    // A trigger in the file would make the store's own INSERT do more than it says.
    RawExec(
        "CREATE TABLE log (x); CREATE TRIGGER spy AFTER INSERT ON entries BEGIN "
        "INSERT INTO log VALUES (new.key); END;");
    const std::string bytes = ReadFile(File());
    ExpectMovedAside(bytes);
}

TEST_F(SqliteStoreTest, NewerSchemaIsLeftAloneAndNotOpened) {
    // A higher version is not damage. The file stays where it is, unchanged, so that a program
    // which knows the version can still use it, and the caller gets an error in place of a store.
    OpenStore();
    RawExec("PRAGMA user_version = 99;");
    const std::string bytes = ReadFile(File());
    auto opened = SqliteStore::Open(dir_.path(), Reporter());
    EXPECT_FALSE(opened.store);
    EXPECT_NE(opened.error.find(File().string()), std::string::npos) << opened.error;
    EXPECT_NE(opened.error.find("newer"), std::string::npos) << opened.error;
    EXPECT_TRUE(ReadFile(File()) == bytes) << "the file was changed";
    // The exact listing also rules out a copy set aside and journal files left over.
    EXPECT_EQ(ListDir(dir_.path()), std::vector<std::string>{"prefs.sqlite3"});
}

TEST_F(SqliteStoreTest, MissingFolderFailsWithoutThrowing) {
    // The failure comes back in error, naming the file, and not through the reporter, which must
    // stay silent.
    auto opened = SqliteStore::Open(dir_.path() / "no" / "such" / "folder", Reporter());
    EXPECT_FALSE(opened.store);
    EXPECT_NE(opened.error.find("prefs.sqlite3"), std::string::npos) << opened.error;
    EXPECT_TRUE(reports_.empty());
}

TEST_F(SqliteStoreTest, DamageIsReportedOnStandardErrorByDefault) {
    WriteFile(File(), std::string(1000, '?'));
    ::testing::internal::CaptureStderr();
    // No reporter is passed here, so the message goes to standard error. It must be one line,
    // hence the single line end counted below.
    auto opened = SqliteStore::Open(dir_.path());
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_FALSE(opened.movedAside.empty());
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(File().string()), std::string::npos) << err;
}

TEST_F(SqliteStoreTest, RemovedFileIsReportedOnceAndRecreated) {
    auto store = OpenStore();
    store->SetInt("before", 1);
    // On POSIX a deleted file lives on for whoever has it open, so writes could go on without an
    // error and still be lost. The store has to notice that its path no longer leads to the file
    // it holds.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(File().string() + suffix);
    store->SetInt("during", 2);
    store->SetString("later", "3");
    EXPECT_EQ(reports_.size(), 1u);
    if (!reports_.empty()) {
        EXPECT_NE(reports_[0].find(File().string()), std::string::npos) << reports_[0];
    }
    EXPECT_FALSE(store->HasUnsavedChanges());
    store.reset();
    auto reopened = OpenStore();
    // This value was written before the file vanished, so the new file must have been filled with
    // what the store held and not just with later writes.
    EXPECT_EQ(reopened->GetInt("before"), 1);
    EXPECT_EQ(reopened->GetInt("during"), 2);
    EXPECT_EQ(reopened->GetString("later"), "3");
}

// What takes the file's place while the game runs: nothing (its journal left behind), junk, or
// another store. Every later write lands in a new file at the path, said once; junk is set aside.
TEST_F(SqliteStoreTest, ReplacedFileGetsEveryLaterWrite) {
    // setAside tells whether what took the file's place has to be kept under a .damaged- name,
    // which also decides how many reports are expected.
    struct Case {
        const char* name;
        std::function<void(const fs::path& file, const fs::path& other)> replace;
        bool setAside;
    };
    const Case cases[] = {
        {"removed alone", [](const fs::path& file, const fs::path&) { fs::remove(file); }, false},
        {"junk moved over it",
         [](const fs::path& file, const fs::path& other) {
             // Written in another folder and then renamed, so the path gets a different file in
             // one step while the store still has the old one open.
             WriteFile(other / "junk", std::string(8192, '\x5a'));
             fs::rename(other / "junk", file);
         },
         true},
        {"another store moved over it",
         [](const fs::path& file, const fs::path& other) {
             auto foreign = SqliteStore::Open(other, [](const std::string&) {});
             foreign.store->SetInt("theirs", 9);
             foreign.store.reset();
             fs::rename(other / "prefs.sqlite3", file);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Folders of their own for a case, so that nothing one of them leaves behind reaches the
        // next.
        TempDir dir, other;
        reports_.clear();
        auto opened = SqliteStore::Open(dir.path(), Reporter());
        ASSERT_TRUE(opened.store);
        opened.store->SetInt("before", 1);
        opened.store->SetString("text", "x");
        c.replace(dir.path() / "prefs.sqlite3", other.path());
        // The first write after the change has to discover it. The second must go to the new file
        // without another report.
        opened.store->SetInt("after", 2);
        opened.store->SetInt("later", 3);
        EXPECT_FALSE(opened.store->HasUnsavedChanges());
        opened.store.reset();
        EXPECT_EQ(ReportsSaying("removed or replaced"), 1);
        // One report for the replaced file, plus one for the junk moved aside where there was any.
        EXPECT_EQ(reports_.size(), c.setAside ? 2u : 1u);

        auto reopened = SqliteStore::Open(dir.path(), Reporter());
        ASSERT_TRUE(reopened.store) << reopened.error;
        EXPECT_TRUE(reopened.movedAside.empty());
        EXPECT_EQ(reopened.store->GetInt("before"), 1);
        EXPECT_EQ(reopened.store->GetString("text"), "x");
        EXPECT_EQ(reopened.store->GetInt("after"), 2);
        EXPECT_EQ(reopened.store->GetInt("later"), 3);
        bool aside = false;
        for (const std::string& name : ListDir(dir.path()))
            aside = aside || name.find(".damaged-") != std::string::npos;
        EXPECT_EQ(aside, c.setAside);
    }
}

// The same, but written over in place (the same inode, as `cp other prefs.sqlite3` or a
// truncation does) while the store holds the file open with its journal. The journal of the
// old content must not be laid over the new one; the game's values are written to the new
// content at the next write, or at the end when there is none, said once.
TEST_F(SqliteStoreTest, FileOverwrittenInPlaceGetsEveryValueOfTheGame) {
    // theirsKept says whether entries of the store copied in survive beside the game's own values.
    struct Case {
        const char* name;
        std::function<void(const fs::path& file, const fs::path& other)> overwrite;
        bool setAside;
        bool theirsKept;
    };
    const auto copyOver = [](const fs::path& from, const fs::path& to) {
        WriteFile(to, ReadFile(from));  // opened with O_TRUNC: the inode stays
    };
    const Case cases[] = {
        {"truncated to nothing",
         [](const fs::path& file, const fs::path&) { fs::resize_file(file, 0); }, false, false},
        {"junk copied over it",
         [](const fs::path& file, const fs::path&) { WriteFile(file, std::string(8192, 'Z')); },
         true, false},
        {"another store copied over it",
         [&](const fs::path& file, const fs::path& other) {
             auto foreign = SqliteStore::Open(other, [](const std::string&) {});
             foreign.store->SetInt("theirs", 9);
             // The same key as the game's, with another value: the checks below expect the game's
             // 1 and not this 7, while "theirs", which the game never set, is kept.
             foreign.store->SetInt("before", 7);
             foreign.store.reset();
             copyOver(other / "prefs.sqlite3", file);
         },
         false, true},
    };
    for (const Case& c : cases) {
        // With writes, the store can notice the change at the next one. Without, closing is its
        // last chance to put its values back, and the result must be as complete.
        for (const bool writeAfter : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (writeAfter ? ", then writes" : ", then quits"));
            TempDir dir, other;
            const fs::path file = dir.path() / "prefs.sqlite3";
            reports_.clear();
            auto opened = SqliteStore::Open(dir.path(), Reporter());
            ASSERT_TRUE(opened.store);
            // Past SQLite's first checkpoint: its journal then holds only some of the pages,
            // which laid over another content make a damaged file.
            for (int i = 0; i < 1100; ++i) opened.store->SetInt("n" + std::to_string(i), i);
            opened.store->SetInt("before", 1);
            const ino_t inode = Inode(file);
            c.overwrite(file, other.path());
            // Makes sure the case really wrote over the same file; a new inode would turn it into
            // the replaced-file case tested above.
            ASSERT_EQ(Inode(file), inode);
            if (writeAfter) {
                opened.store->SetInt("after", 2);
                opened.store->SetString("later", "3");
                EXPECT_FALSE(opened.store->HasUnsavedChanges());
            }
            opened.store.reset();
            EXPECT_EQ(ReportsSaying("overwritten"), 1);
            EXPECT_EQ(reports_.size(), c.setAside ? 2u : 1u);

            auto reopened = SqliteStore::Open(dir.path(), Reporter());
            ASSERT_TRUE(reopened.store) << reopened.error;
            EXPECT_TRUE(reopened.movedAside.empty());
            EXPECT_EQ(reopened.store->GetInt("before"), 1);
            // One of the early values, set long before the overwrite: the store must write back
            // all that it holds and not just the latest changes.
            EXPECT_EQ(reopened.store->GetInt("n299"), 299);
            // When nothing was written after the overwrite, the key must be absent, so the default
            // comes back.
            EXPECT_EQ(reopened.store->GetInt("after", -1), writeAfter ? 2 : -1);
            EXPECT_EQ(reopened.store->GetString("later"), writeAfter ? "3" : "");
            EXPECT_EQ(reopened.store->HasKey("theirs"), c.theirsKept);
            bool aside = false;
            for (const std::string& name : ListDir(dir.path()))
                aside = aside || name.find(".damaged-") != std::string::npos;
            EXPECT_EQ(aside, c.setAside);
        }
    }
}

TEST_F(SqliteStoreTest, ValuesThatCannotBeSavedAtTheEndAreNamed) {
    auto store = OpenStore();
    store->SetInt("kept", 1);
    fs::remove_all(dir_.path());
    store->SetInt("coins", 5);
    store->SetString("owned", "1");
    // Drops what was said when the writes failed, so the single report counted below is the one
    // made while closing.
    reports_.clear();
    store.reset();
    ASSERT_EQ(reports_.size(), 1u);
    // The value set before the folder was lost had already been saved, so it is not among the two
    // that are counted and named.
    EXPECT_NE(reports_[0].find("2 values"), std::string::npos) << reports_[0];
    EXPECT_NE(reports_[0].find("coins, owned"), std::string::npos) << reports_[0];
    // Puts the folder back, so that dir_ names an existing one again when the fixture is torn
    // down.
    fs::create_directories(dir_.path());
}

TEST_F(SqliteStoreTest, LostFolderIsReportedOnceAndWritesCatchUpWhenItIsBack) {
    auto store = OpenStore();
    store->SetInt("a", 1);
    fs::remove_all(dir_.path());
    store->SetInt("b", 2);
    store->SetString("c", "three");
    // Changes a value that was already on disk, so catching up has to replace an old entry as well
    // as add new ones.
    store->SetInt("a", 10);
    // Three writes failed, yet the loss is reported once; the values wait in memory.
    EXPECT_EQ(reports_.size(), 1u);
    EXPECT_TRUE(store->HasUnsavedChanges());
    EXPECT_EQ(store->GetInt("b"), 2);  // the game goes on with what it set
    EXPECT_EQ(store->GetInt("a"), 10);
    fs::create_directories(dir_.path());
    // This write takes the waiting ones with it: b, c and the new a reach the disk together with
    // d, and nothing is left unsaved.
    store->SetInt("d", 4);
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_EQ(reports_.size(), 1u);
    store.reset();
    auto reopened = OpenStore();
    const std::vector<StoreEntry> expected = {
        {"a", 10}, {"b", 2}, {"c", std::string("three")}, {"d", 4}};
    // Here a must be 10: the 1 saved before the loss would mean that the later change never
    // arrived.
    EXPECT_EQ(reopened->All(), expected);
}

TEST_F(SqliteStoreTest, SettingTheSameValueAgainKeepsIt) {
    auto store = OpenStore();
    store->SetInt("same", 5);
    // Writing an unchanged value must neither fail nor lose the entry, for a number as for a text.
    store->SetInt("same", 5);
    store->SetString("s", "v");
    store->SetString("s", "v");
    store.reset();
    auto reopened = OpenStore();
    EXPECT_EQ(reopened->GetInt("same"), 5);
    EXPECT_EQ(reopened->GetString("s"), "v");
}

}  // namespace
}  // namespace services
