#include "platform/services/store/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace services {

namespace {

constexpr int kSchemaVersion = 1;

// Kept verbatim: the schema found in a file is compared with this text.
constexpr const char* kCreateTable =
    "CREATE TABLE entries ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "kind TEXT NOT NULL CHECK (kind IN ('int', 'string')), "
    "int_value INTEGER, "
    "text_value TEXT, "
    "CHECK ((kind = 'int' AND int_value IS NOT NULL AND text_value IS NULL) OR "
    "(kind = 'string' AND text_value IS NOT NULL AND int_value IS NULL)))";

constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO entries (key, kind, int_value, text_value) VALUES (?1, ?2, ?3, ?4)";

constexpr const char* kSelectAll = "SELECT key, kind, int_value, text_value FROM entries";

constexpr int kBusyTimeoutMs = 2000;

void WriteToStderr(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// Newlines would break the promise of one line per diagnostic.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
}

std::string Quote(const std::filesystem::path& path) {
    return path.string();
}

// Prepared statement that finalizes itself.
class Statement {
  public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }

    int Prepare(sqlite3* db, const char* sql, unsigned flags = 0) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        return sqlite3_prepare_v3(db, sql, -1, flags, &stmt_, nullptr);
    }
    sqlite3_stmt* get() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    const int bytes = sqlite3_column_bytes(stmt, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes));
}

enum class Status { kOk, kDamaged, kFailed };

}  // namespace

struct SqliteStore::Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        sqlite3_finalize(upsert);
        sqlite3_close_v2(db);
    }

    // The last error of this connection, with the system's reason when there is one.
    std::string Error() const {
        if (!db) return "out of memory";
        std::string text = sqlite3_errmsg(db);
        const int sys = sqlite3_system_errno(db);
        if (sys != 0) text += " (" + std::generic_category().message(sys) + ")";
        return text;
    }

    int Exec(const char* sql) const { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

    int WriteOne(const std::string& key, const Value& value) const {
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
        int rc = BindText(1, key);
        if (const int* number = std::get_if<int>(&value)) {
            if (rc == SQLITE_OK) rc = sqlite3_bind_text(upsert, 2, "int", -1, SQLITE_STATIC);
            if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert, 3, *number);
            if (rc == SQLITE_OK) rc = sqlite3_bind_null(upsert, 4);
        } else {
            if (rc == SQLITE_OK) rc = sqlite3_bind_text(upsert, 2, "string", -1, SQLITE_STATIC);
            if (rc == SQLITE_OK) rc = sqlite3_bind_null(upsert, 3);
            if (rc == SQLITE_OK) rc = BindText(4, std::get<std::string>(value));
        }
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(upsert);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);  // the bound strings are not ours to keep
        return rc;
    }

    // Binds without a copy: the string must outlive the step.
    int BindText(int index, const std::string& text) const {
        if (text.size() > static_cast<size_t>(INT_MAX)) return SQLITE_TOOBIG;
        return sqlite3_bind_text(upsert, index, text.data(), static_cast<int>(text.size()),
                                 SQLITE_STATIC);
    }
};

namespace {

struct Attempt {
    Status status = Status::kFailed;
    std::string detail;
    std::unique_ptr<SqliteStore::Connection> conn;
    std::map<std::string, std::variant<int, std::string>> values;
    bool busy = false;  // another process held the file; trying again may succeed
};

Attempt Fail(Attempt& attempt, int code) {
    attempt.status = IsDamage(code) ? Status::kDamaged : Status::kFailed;
    attempt.busy = (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
    attempt.detail = OneLine(attempt.conn->Error());
    return std::move(attempt);
}

Attempt Damaged(Attempt& attempt, std::string detail) {
    attempt.status = Status::kDamaged;
    attempt.detail = OneLine(std::move(detail));
    return std::move(attempt);
}

// Opens the connection with the settings every use of the file needs.
int Connect(SqliteStore::Connection& conn, const std::filesystem::path& file) {
    // No SQLITE_OPEN_URI: the path is only ever a file name.
    const int rc = sqlite3_open_v2(file.c_str(), &conn.db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return rc;
    sqlite3_extended_result_codes(conn.db, 1);
    sqlite3_busy_timeout(conn.db, kBusyTimeoutMs);
    // Closing must not checkpoint into a file that is about to be moved aside as damaged.
    sqlite3_db_config(conn.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // The file is outside input: its schema may not run anything but plain SQL.
    sqlite3_db_config(conn.db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(conn.db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    return SQLITE_OK;
}

// SQLite's own check of the file's pages, read only.
std::optional<Attempt> CheckIntegrity(Attempt& attempt) {
    sqlite3* db = attempt.conn->db;
    Statement check;
    int rc = check.Prepare(db, "PRAGMA quick_check(1)");
    if (rc != SQLITE_OK) return Fail(attempt, rc);
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return Fail(attempt, rc);
    const std::string verdict = ColumnText(check.get(), 0);
    if (verdict != "ok") return Damaged(attempt, "integrity check: " + verdict);
    return std::nullopt;
}

// Checks that the file holds this store's table and nothing else (or nothing at all yet), and
// that no newer version of the game wrote it. Sets haveTable.
std::optional<Attempt> CheckSchema(Attempt& attempt, bool& haveTable) {
    sqlite3* db = attempt.conn->db;
    Statement version;
    int rc = version.Prepare(db, "PRAGMA user_version");
    if (rc != SQLITE_OK) return Fail(attempt, rc);
    rc = sqlite3_step(version.get());
    if (rc != SQLITE_ROW) return Fail(attempt, rc);
    const int found = sqlite3_column_int(version.get(), 0);
    if (found > kSchemaVersion) {
        attempt.status = Status::kFailed;
        attempt.detail =
            "it was written by a newer version of the game (schema " + std::to_string(found) + ")";
        return std::move(attempt);
    }

    // Only this store's table (and the index of its primary key) may be in the file: no
    // triggers or anything else that could change what the statements below do.
    haveTable = false;
    Statement schema;
    rc = schema.Prepare(db, "SELECT type, name, sql FROM sqlite_schema");
    if (rc != SQLITE_OK) return Fail(attempt, rc);
    while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
        const std::string type = ColumnText(schema.get(), 0);
        const std::string name = ColumnText(schema.get(), 1);
        const std::string sql = ColumnText(schema.get(), 2);
        if (type == "table" && name == "entries" && sql == kCreateTable) {
            haveTable = true;
        } else if (!(type == "index" && name == "sqlite_autoindex_entries_1")) {
            return Damaged(attempt, "it holds something other than the saved state (" + type + " " +
                                        name + ")");
        }
    }
    if (rc != SQLITE_DONE) return Fail(attempt, rc);
    return std::nullopt;
}

// Switches the sound file to the WAL journal with commits that survive a killed process.
std::optional<Attempt> EnableWal(Attempt& attempt) {
    SqliteStore::Connection& conn = *attempt.conn;
    sqlite3_db_config(conn.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    Statement mode;
    int rc = mode.Prepare(conn.db, "PRAGMA journal_mode = WAL");
    if (rc != SQLITE_OK) return Fail(attempt, rc);
    rc = sqlite3_step(mode.get());
    if (rc != SQLITE_ROW) return Fail(attempt, rc);
    // A file system without shared memory keeps the rollback journal: still durable.

    // In WAL mode NORMAL makes each commit reach the file (the OS's page cache) before the call
    // returns, so it survives the process being killed, without an fsync per write; a power loss
    // may roll back the last few commits but leaves the file sound. FULL would add an fsync to
    // each commit (about 4x slower here, and far slower on a laptop disk, on the game's thread).
    rc = conn.Exec("PRAGMA synchronous = NORMAL");
    if (rc != SQLITE_OK) return Fail(attempt, rc);
    return std::nullopt;
}

// Reads every row of the table into attempt.values. Rows this store never writes are ignored.
int ReadValues(Attempt& attempt) {
    Statement select;
    int rc = select.Prepare(attempt.conn->db, kSelectAll);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = select.get();
        std::string key = ColumnText(row, 0);
        const std::string kind = ColumnText(row, 1);
        if (kind == "int" && sqlite3_column_type(row, 2) == SQLITE_INTEGER) {
            const sqlite3_int64 number = sqlite3_column_int64(row, 2);
            if (number < INT_MIN || number > INT_MAX) continue;
            attempt.values.insert_or_assign(std::move(key), static_cast<int>(number));
        } else if (kind == "string" && sqlite3_column_type(row, 3) != SQLITE_NULL) {
            attempt.values.insert_or_assign(std::move(key), ColumnText(row, 3));
        }
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Creates the table unless it is there and reads the values, in one write transaction: a
// second process opening a new folder at the same moment waits for the first (busy timeout)
// and then finds the table made, instead of failing to make it again.
std::optional<Attempt> CreateAndRead(Attempt& attempt) {
    SqliteStore::Connection& conn = *attempt.conn;
    int rc = conn.Exec("BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return Fail(attempt, rc);
    bool haveTable = false;
    std::optional<Attempt> failed = CheckSchema(attempt, haveTable);
    if (!failed && !haveTable) {
        const std::string create =
            std::string(kCreateTable) + "; PRAGMA user_version = " + std::to_string(kSchemaVersion);
        rc = conn.Exec(create.c_str());
        if (rc != SQLITE_OK) failed = Fail(attempt, rc);
    }
    if (!failed) {
        rc = ReadValues(attempt);
        if (rc == SQLITE_OK) rc = conn.Exec("COMMIT");
        if (rc != SQLITE_OK) failed = Fail(attempt, rc);
    }
    if (failed && failed->conn) failed->conn->Exec("ROLLBACK");
    return failed;
}

// Opens the file and reads it whole. Nothing is written to the file before it has been found
// sound and ours, so a damaged file is moved aside exactly as it was found. A file this process
// has just made whole (`madeHere`) is known to be both, and is not read through to say so.
Attempt OpenFileOnce(const std::filesystem::path& file, bool madeHere) {
    Attempt attempt;
    attempt.conn = std::make_unique<SqliteStore::Connection>();
    const int rc = Connect(*attempt.conn, file);
    if (rc != SQLITE_OK) return Fail(attempt, rc);
    bool haveTable = false;
    if (!madeHere) {
        if (auto failed = CheckIntegrity(attempt)) return std::move(*failed);
        if (auto failed = CheckSchema(attempt, haveTable)) return std::move(*failed);
    }
    // The file is sound: from here on it is written to.
    if (auto failed = EnableWal(attempt)) return std::move(*failed);
    if (auto failed = CreateAndRead(attempt)) return std::move(*failed);
    // A file made here starts its journal now, with a write that changes nothing: the journal's
    // first write syncs it and the folder, which the game's first save would otherwise wait
    // for, and a fresh folder's file is made on a thread of its own. Where it cannot be
    // written, the first save finds that out and says so, as before.
    if (madeHere) {
        const std::string start = "PRAGMA user_version = " + std::to_string(kSchemaVersion);
        attempt.conn->Exec(start.c_str());
    }
    const int prepared = sqlite3_prepare_v3(
        attempt.conn->db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &attempt.conn->upsert, nullptr);
    if (prepared != SQLITE_OK) return Fail(attempt, prepared);
    attempt.status = Status::kOk;
    return attempt;
}

// A second process opening the same new file can be refused at once where SQLite does not wait
// (switching the journal to WAL while the other holds its write lock): the open is tried again
// from the start until the busy timeout has passed.
Attempt OpenFile(const std::filesystem::path& file, bool madeHere = false) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
    for (;;) {
        Attempt attempt = OpenFileOnce(file, madeHere);
        if (!attempt.busy || std::chrono::steady_clock::now() >= deadline) return attempt;
        attempt.conn.reset();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Anything at that name, even a dangling link; a name that cannot be looked at counts as taken.
bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() !=
           std::filesystem::file_type::not_found;
}

// rename() that fails with EEXIST instead of replacing the target.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // The file system cannot refuse to replace: check first.
    if (Exists(to)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Moves the file and its companions to <file>.damaged-<stamp>[-N] (companions keep their
// suffix after that name, so the moved set still opens together). Returns the new name of the
// file, or an empty path with `error` set.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error) {
    const std::string base = file.string() + ".damaged-" + Timestamp();
    for (int counter = 1; counter < 10000; ++counter) {
        const std::filesystem::path aside =
            counter == 1 ? base : base + "-" + std::to_string(counter);
        bool taken = Exists(aside);
        for (const char* suffix : kCompanions) taken = taken || Exists(aside.string() + suffix);
        if (taken) continue;
        int err = RenameNoReplace(file, aside);
        if (err == EEXIST) continue;
        if (err != 0) {
            error = std::generic_category().message(err);
            return {};
        }
        for (const char* suffix : kCompanions) {
            const std::filesystem::path companion = file.string() + suffix;
            if (!Exists(companion)) continue;
            err = RenameNoReplace(companion, aside.string() + suffix);
            if (err != 0) {
                error =
                    "cannot move " + Quote(companion) + ": " + std::generic_category().message(err);
                return {};
            }
        }
        return aside;
    }
    error = "no free name to move it to";
    return {};
}

// A new store file is made whole under a name of its own and put at its place with one rename:
// made at its place, the switch to the WAL journal and the table's creation were two commits
// with five syncs of the disk between them, where this takes one. Nobody else sees the file
// while it is made, so nothing in it is journalled or synced before it is whole. When anything
// here fails, the file is made at its place as before, which then says why it cannot be.
// True when the file now at `file` is the one made here.
bool MakeNewFile(const std::filesystem::path& file) {
    const std::string building = file.string() + ".new-" + std::to_string(getpid());
    std::error_code ignored;
    std::filesystem::remove(building, ignored);
    for (const char* suffix : kCompanions) std::filesystem::remove(building + suffix, ignored);
    sqlite3* db = nullptr;
    bool made = sqlite3_open_v2(building.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                nullptr) == SQLITE_OK;
    const std::string build =
        "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; " + std::string(kCreateTable) +
        "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; PRAGMA journal_mode = WAL";
    made = made && sqlite3_exec(db, build.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    made = sqlite3_close(db) == SQLITE_OK && made;
    if (made) {
        const int fd = open(building.c_str(), O_RDWR | O_CLOEXEC);
        made = fd >= 0 && fdatasync(fd) == 0;
        if (fd >= 0) close(fd);
    }
    // A file another process put there first is the one used.
    if (made && RenameNoReplace(building, file) == 0) return true;
    std::filesystem::remove(building, ignored);
    return false;
}

// Opens the file; a damaged one is moved aside (reported) and a fresh one started in its place.
// On failure the attempt's detail says why, as the end of a line.
Attempt OpenOrSetAside(const std::filesystem::path& file, const SqliteStore::Reporter& report,
                       std::filesystem::path& movedAside) {
    bool madeHere = !Exists(file) && MakeNewFile(file);
    Attempt attempt = OpenFile(file, madeHere);
    if (attempt.status == Status::kDamaged) {
        attempt.conn.reset();  // closed without a checkpoint: the file stays as found
        std::string error;
        movedAside = MoveAside(file, error);
        if (movedAside.empty()) {
            attempt.status = Status::kFailed;
            attempt.detail =
                "it is damaged (" + attempt.detail + ") and could not be moved aside: " + error;
            return attempt;
        }
        report("slipstream: saved state file " + Quote(file) + " is damaged (" + attempt.detail +
               "); moved it to " + Quote(movedAside) + " and started a new one");
        madeHere = !Exists(file) && MakeNewFile(file);
        attempt = OpenFile(file, madeHere);
    }
    if (attempt.status != Status::kOk && attempt.conn && attempt.conn->db) {
        // Sound but not usable here: a normal close (checkpoint, companions removed).
        sqlite3_db_config(attempt.conn->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }
    return attempt;
}

// The journal and shared-memory files at the store's path once its file was removed or
// replaced: they belong to the file that is gone (SQLite does not checkpoint a moved file on
// close), and left in place they would be read as part of the new file. Every value they hold
// is in memory and written again to the new file.
void RemoveStaleCompanions(const std::filesystem::path& file) {
    for (const char* suffix : kCompanions) {
        std::error_code ignored;
        std::filesystem::remove(file.string() + suffix, ignored);
    }
}

}  // namespace

SqliteStore::OpenResult SqliteStore::Open(const std::filesystem::path& dataDir, Reporter report) {
    if (!report) report = WriteToStderr;
    OpenResult result;
    try {
        const std::filesystem::path file = dataDir / kFileName;
        Attempt attempt = OpenOrSetAside(file, report, result.movedAside);
        if (attempt.status != Status::kOk) {
            result.error =
                "slipstream: cannot open saved state file " + Quote(file) + ": " + attempt.detail;
            return result;
        }
        result.store.reset(new SqliteStore(file, std::move(report), std::move(attempt.conn),
                                           std::move(attempt.values)));
    } catch (const std::exception& e) {  // out of memory, mostly
        result.store.reset();
        result.error = std::string("slipstream: cannot open saved state: ") + e.what();
    }
    return result;
}

SqliteStore::SqliteStore(std::filesystem::path file, Reporter report,
                         std::unique_ptr<Connection> conn, std::map<std::string, Value> values)
    : file_(std::move(file)),
      report_(std::move(report)),
      conn_(std::move(conn)),
      values_(std::move(values)) {
    NoteFile();
}

SqliteStore::~SqliteStore() {
    // A file replaced or written over since the last Set still gets what the game holds.
    if (pending_.empty() && conn_) EnsureConnection();
    if (pending_.empty()) return;
    Flush();  // one last try
    if (pending_.empty()) return;
    std::string keys;
    for (const std::string& key : pending_) keys += (keys.empty() ? "" : ", ") + key;
    report_("slipstream: could not save to " + Quote(file_) +
            " before quitting: " + std::to_string(pending_.size()) +
            (pending_.size() == 1 ? " value" : " values") + " lost (" + OneLine(keys) + ")");
}

bool SqliteStore::HasKey(const std::string& key) const {
    return values_.contains(key);
}

int SqliteStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

std::string SqliteStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

std::vector<StoreEntry> SqliteStore::All() const {
    std::vector<StoreEntry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) entries.push_back({key, value});
    return entries;
}

void SqliteStore::SetInt(const std::string& key, int value) {
    Set(key, value);
}

void SqliteStore::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

void SqliteStore::Set(const std::string& key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Already on disk with this value: nothing to write.
        if (it->second == value && pending_.empty()) return;
        it->second = std::move(value);
    } else {
        values_.emplace(key, std::move(value));
    }
    pending_.insert(key);
    Flush();
}

// A usable connection to the file at file_, reopened (and all values queued for writing) when
// the file was removed or replaced, or could not be opened the last time.
bool SqliteStore::EnsureConnection() {
    const char* replaced = nullptr;
    if (conn_) {
        int moved = 0;
        if (sqlite3_file_control(conn_->db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK)
            moved = 0;
        if (moved) {
            replaced = "was removed or replaced while the game ran; saving to a new one";
        } else if (OverwrittenInPlace()) {
            replaced = "was overwritten while the game ran; saving the game's values to it again";
            // Closing would checkpoint the old content's journal into the new content.
            sqlite3_db_config(conn_->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        } else {
            return true;
        }
        conn_.reset();
        RemoveStaleCompanions(file_);
    }
    std::filesystem::path movedAside;
    Attempt attempt = OpenOrSetAside(file_, report_, movedAside);
    if (attempt.status != Status::kOk) {
        ReportTrouble(SaveFailure(attempt.detail));
        return false;
    }
    conn_ = std::move(attempt.conn);
    NoteFile();
    if (replaced && !reportedReplaced_) {
        reportedReplaced_ = true;
        report_("slipstream: saved state file " + Quote(file_) + " " + replaced);
    }
    // What the file holds now is not what the game sees: write all of it.
    for (const auto& [key, value] : values_) pending_.insert(key);
    return true;
}

void SqliteStore::Flush() {
    if (pending_.empty() || !EnsureConnection()) return;
    int rc = SQLITE_OK;
    if (pending_.size() == 1) {
        const std::string& key = *pending_.begin();
        rc = conn_->WriteOne(key, values_.at(key));
    } else {
        rc = conn_->Exec("BEGIN IMMEDIATE");
        for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) {
            rc = conn_->WriteOne(*it, values_.at(*it));
        }
        if (rc == SQLITE_OK) rc = conn_->Exec("COMMIT");
    }
    if (rc == SQLITE_OK) {
        pending_.clear();
        NoteFile();  // a commit may have checkpointed into the file
        return;
    }
    const std::string error = OneLine(conn_->Error());
    if (!sqlite3_get_autocommit(conn_->db)) conn_->Exec("ROLLBACK");
    ReportTrouble(SaveFailure(error));
}

namespace {

long long DataVersion(sqlite3* db) {
    Statement version;
    if (version.Prepare(db, "PRAGMA data_version") != SQLITE_OK ||
        sqlite3_step(version.get()) != SQLITE_ROW)
        return -1;
    return sqlite3_column_int64(version.get(), 0);
}

// Whether another process has the file open through SQLite: each connection in WAL mode holds
// a read lock on byte 128 of the shared-memory file for as long as it is open.
bool OtherConnectionsOpen(const std::filesystem::path& file) {
    const int fd = open((file.string() + "-shm").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 128;
    probe.l_len = 1;
    const bool held = fcntl(fd, F_GETLK, &probe) != 0 || probe.l_type != F_UNLCK;
    close(fd);
    return held;
}

}  // namespace

void SqliteStore::NoteFile() {
    struct stat st {};
    if (!conn_ || stat(file_.c_str(), &st) != 0) return;
    stamp_.inode = st.st_ino;
    stamp_.size = static_cast<unsigned long long>(st.st_size);
    stamp_.modifiedNs =
        static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    stamp_.dataVersion = DataVersion(conn_->db);
}

// The same file (a new one at the path is SQLite's "moved"), changed since this store last
// wrote it, without a commit of another SQLite connection that would explain it: written over
// from outside, past SQLite's locks. While another process has it open, its checkpoints change
// the file too, at moments this store cannot see: the file is then taken to be sound, and its
// journal, which that process needs, is left alone.
bool SqliteStore::OverwrittenInPlace() {
    struct stat st {};
    if (stat(file_.c_str(), &st) != 0 || st.st_ino != stamp_.inode) return false;
    const long long modifiedNs =
        static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    if (static_cast<unsigned long long>(st.st_size) == stamp_.size &&
        modifiedNs == stamp_.modifiedNs)
        return false;
    // Unreadable now (junk over it) counts as written over.
    const long long version = DataVersion(conn_->db);
    if (version >= 0 && version != stamp_.dataVersion) {
        NoteFile();  // another writer's commit, checkpointed into the file
        return false;
    }
    if (OtherConnectionsOpen(file_)) {
        NoteFile();
        return false;
    }
    return true;
}

std::string SqliteStore::SaveFailure(const std::string& why) const {
    return "slipstream: cannot save to " + Quote(file_) + ": " + why +
           " (the game goes on; what is not saved yet is retried with each change)";
}

void SqliteStore::ReportTrouble(const std::string& line) {
    if (reported_) return;
    reported_ = true;
    report_(line);
}

}  // namespace services
