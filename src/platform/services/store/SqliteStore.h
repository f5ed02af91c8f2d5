#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/services/store/KeyValueStore.h"

namespace services {

// The saved state on disk: `prefs.sqlite3` inside the data folder, one row per key.
//
// Every value is held in memory as well (read from the file once, at Open), so reads never touch
// the disk. Every Set writes through at once: when it returns, the value is committed to the file
// (WAL journal, synchronous=NORMAL), so it survives the process being killed right after; a power
// loss can lose the last few writes but never the file. Keys and values reach SQL only as bound
// parameters; the file's own schema is checked to be exactly this store's before any use.
//
// A file that is not a SQLite database, is damaged, or holds something other than this store's
// table is moved aside to `prefs.sqlite3.damaged-<YYYYmmdd-HHMMSS>` (with its -wal/-shm/-journal
// companions; never deleted or overwritten) and a fresh store is started at the original path; that
// is reported as one line. A file removed or replaced while the game runs is noticed at the next
// Set: a new file is started at the path (a damaged replacement is moved aside first), every
// value is written to it, and that is reported once. So is a file written over in place (the
// same inode: a copy over it, a truncation): its journal, which belongs to the old content, is
// dropped unapplied and the store opens the new content afresh. When the store is destroyed
// without a later Set, the game's values are written to such a new file all the same. When a write
// fails (disk full, folder removed), that is reported once, the game goes on with the values in
// memory, and every later Set tries again to write whatever is not on disk yet. Values still
// unsaved when the store is destroyed are named in one line.
//
// Two processes may open the same file at once: creating the table waits for the other writer.
// Each keeps its own values in memory, so the game lets only one of them use a data folder
// (FolderLock.h).
class SqliteStore final : public KeyValueStore {
  public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    // Receives each diagnostic, one line without a trailing newline. Empty: standard error.
    using Reporter = std::function<void(const std::string& line)>;

    struct OpenResult {
        std::unique_ptr<SqliteStore> store;  // null when no store could be opened
        std::string error;                   // when store is null: one line saying why
        std::filesystem::path movedAside;    // where a damaged file was moved to, if it was
    };

    // Opens (creating if needed) dataDir/prefs.sqlite3. The folder must exist (see DataFolder.h).
    // Never throws. Fails, without touching the file, when it cannot be opened for reasons other
    // than damage (permissions, locked by another process, written by a newer version, ...).
    static OpenResult Open(const std::filesystem::path& dataDir, Reporter report = {});

    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;
    ~SqliteStore() override;

    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    std::vector<StoreEntry> All() const override;

    const std::filesystem::path& FilePath() const { return file_; }
    // True while some value set in this session could not be written to the file yet.
    bool HasUnsavedChanges() const { return !pending_.empty(); }

    struct Connection;  // sqlite3 handle and its prepared statements (SqliteStore.cpp)

  private:
    using Value = std::variant<int, std::string>;

    SqliteStore(std::filesystem::path file, Reporter report, std::unique_ptr<Connection> conn,
                std::map<std::string, Value> values);

    void Set(const std::string& key, Value value);
    bool EnsureConnection();
    void NoteFile();
    bool OverwrittenInPlace();
    void Flush();
    std::string SaveFailure(const std::string& why) const;
    void ReportTrouble(const std::string& line);

    std::filesystem::path file_;
    Reporter report_;
    std::unique_ptr<Connection> conn_;  // null after the file was lost and could not be reopened
    std::map<std::string, Value> values_;
    std::set<std::string> pending_;  // keys whose value in values_ is not on disk yet
    // The file as this store last left it, to notice a write over it that SQLite cannot see.
    struct FileStamp {
        unsigned long long inode = 0, size = 0;
        long long modifiedNs = 0;
        long long dataVersion = 0;  // changes when another SQLite connection commits
    };
    FileStamp stamp_;
    bool reported_ = false;          // write trouble is reported once per store
    bool reportedReplaced_ = false;  // and so is a new file started in place of a lost one
};

}  // namespace services
