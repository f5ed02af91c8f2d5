// The store as another process uses it: killed mid-write, and writing on a full disk.
// Runs tests/tools/store_writer.cpp.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>
#include <sstream>
#include <thread>

#include "platform/services/store/SqliteStore.h"
#include "unit/services/StoreTestSupport.h"

// Each test starts the writer program on a temporary folder, gathers what it prints, then opens
// the same folder here through SqliteStore and compares. A printed index stands for a write that
// must be found afterwards, so the printed lists are the expected contents. Writer owns the child
// process and both pipes. Two tests wait for a first line, kill the child and call Finish, while
// the disk test lets the child exit by itself. Standard error is only gathered in Finish.
extern char** environ;

namespace services {
namespace {

namespace fs = std::filesystem;
using storetest::TempDir;

// Same text as in tests/tools/store_writer.cpp.
std::string StoreWriterText(long i) {
    // Quotes, multi-byte characters and an SQL statement make the value come back changed if it
    // were ever pasted into a statement or re-encoded.
    return "v" + std::to_string(i) + " 'quote' \"dq\" \xC3\xBC\xE2\x9C\x93; DROP TABLE entries;--";
}

const char* WriterPath() {
    return TEST_TOOLS_DIR "/store_writer";
}

// A running store_writer with its standard output and error on pipes.
class Writer {
  public:
    explicit Writer(const std::vector<std::string>& args) {
        int out[2], err[2];
        // The copies made by adddup2 lose the close-on-exec flag, so the child keeps descriptors 1
        // and 2 and none of the original pipe ends.
        if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "pipe failed";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
        std::vector<std::string> all = {WriterPath()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // These pointers lead into the strings of `all`, which must stay alive and unresized until
        // posix_spawn returns.
        for (std::string& arg : all) argv.push_back(arg.data());
        argv.push_back(nullptr);
        const int rc = posix_spawn(&pid_, WriterPath(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // Finish reads until end of file, which never comes while this process still holds a write
        // end open.
        close(out[1]);
        close(err[1]);
        out_ = out[0];
        err_ = err[0];
        // posix_spawn returns the error number instead of setting errno. Resetting pid_ makes
        // started() false and keeps the destructor from signalling anything.
        if (rc != 0) {
            ADD_FAILURE() << "cannot start " << WriterPath() << ": " << std::strerror(rc);
            pid_ = -1;
        }
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    // Covers a test that leaves early through an ASSERT: the child is killed and reaped. The tests
    // declare TempDir before Writer, so the child is gone before its folder is removed.
    ~Writer() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
        if (err_ >= 0) close(err_);
    }

    bool started() const { return pid_ > 0; }

    // Reads standard output until it holds a whole line or the time is up.
    bool WaitForFirstLine(std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (out_text_.find('\n') == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd fd{out_, POLLIN, 0};
            // A timeout or an interrupted poll goes round again, and the time left is worked out
            // afresh from the fixed deadline.
            if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
            // False here means the child closed its output before completing a line. Bytes read
            // past the first line stay in out_text_ for Finish.
            if (!ReadSome(out_, out_text_)) return false;
        }
        return true;
    }

    // Call only between a successful start and Finish: with pid_ at -1, kill would address every
    // process the user may signal. The child still has to be reaped by Finish.
    void Kill() { kill(pid_, SIGKILL); }

    // Reads both pipes to their end and reaps the process; returns its wait status.
    int Finish() {
        // End of file arrives once the child has closed its output, so this blocks until a running
        // child exits or is killed.
        while (ReadSome(out_, out_text_)) {
        }
        while (ReadSome(err_, err_text_)) {
        }
        int status = 0;
        waitpid(pid_, &status, 0);
        // The number may be reused after reaping, so the destructor must not signal it.
        pid_ = -1;
        return status;
    }

    const std::string& out() const { return out_text_; }
    const std::string& err() const { return err_text_; }

  private:
    static bool ReadSome(int fd, std::string& into) {
        char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) into.append(buffer, static_cast<size_t>(n));
        // An interrupted read counts as progress with nothing appended, so callers try again; end
        // of file and other errors return false.
        return n > 0 || (n < 0 && errno == EINTR);
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::string out_text_;
    std::string err_text_;
};

// Indices on whole lines of the writer's output.
std::vector<long> PrintedIndices(const std::string& out) {
    std::vector<long> indices;
    size_t start = 0;
    // Text after the last newline is dropped, because a kill can cut a number short: "12\n13\n1"
    // gives 12 and 13.
    for (size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
        indices.push_back(std::stol(out.substr(start, end - start)));
    }
    return indices;
}

TEST(StoreKillTest, EveryWriteReportedBeforeAKillSurvivesIt) {
    TempDir dir;
    std::random_device seedSource;
    const unsigned seed = seedSource();
    // Puts the seed in each failure message, so the same delays can be tried again.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::vector<long> confirmed;  // every index printed by any run so far

    // All runs share one folder, so each run after the first starts on a store left behind by a
    // kill.
    for (int run = 0; run < 8; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // Gives each run its own block of keys: run 3 starts at 3000000, clear of run 2 as long as
        // that wrote fewer than a million.
        const long start = run * 1000000L;
        Writer writer({dir.path().string(), std::to_string(start)});
        ASSERT_TRUE(writer.started());
        ASSERT_TRUE(writer.WaitForFirstLine(std::chrono::seconds(20)))
            << "store_writer printed nothing; stderr: " << writer.err();
        // Let it write for a random while, then kill it without warning: mid-write, mostly.
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 200000)(random)));
        writer.Kill();
        const int status = writer.Finish();
        // An exit by itself would mean the kill interrupted nothing.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "store_writer ended on its own (status " << status << "): " << writer.err();
        EXPECT_EQ(writer.err(), "");

        const std::vector<long> printed = PrintedIndices(writer.out());
        ASSERT_FALSE(printed.empty());
        // Indices must follow on without gaps: run 2 prints 2000000, 2000001 and so on.
        for (size_t i = 0; i < printed.size(); ++i) ASSERT_EQ(printed[i], start + long(i));
        // Earlier runs stay in the list, so their writes are checked again after every later kill.
        confirmed.insert(confirmed.end(), printed.begin(), printed.end());

        std::vector<std::string> reports;
        auto opened = SqliteStore::Open(dir.path(),
                                        [&](const std::string& line) { reports.push_back(line); });
        ASSERT_TRUE(opened.store) << opened.error;
        EXPECT_TRUE(opened.movedAside.empty()) << "a killed writer left a damaged file";
        EXPECT_TRUE(reports.empty());
        const SqliteStore& store = *opened.store;
        size_t missing = 0;
        // Even indices are integers under "k", odd ones text under "s": 2000001 is looked up as
        // "s2000001".
        for (long i : confirmed) {
            const bool ok = i % 2 == 0
                                ? store.GetInt("k" + std::to_string(i), -1) == static_cast<int>(i)
                                : store.GetString("s" + std::to_string(i)) == StoreWriterText(i);
            // Every loss is counted, but only the first five are listed.
            if (!ok && ++missing <= 5) ADD_FAILURE() << "write " << i << " was lost";
        }
        EXPECT_EQ(missing, 0u);
        // At most the one write in flight when the kill came is there beyond the printed ones.
        EXPECT_LE(store.All().size(), confirmed.size() + run + 1);
    }
}

TEST(StoreKillTest, TwoWritersStartingTogetherOnANewFolderBothSave) {
    // A folder is new only once, so each round takes another one to repeat the race.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempDir dir;
        Writer first({dir.path().string(), "0"});
        Writer second({dir.path().string(), "1000000"});
        ASSERT_TRUE(first.started() && second.started());
        for (Writer* w : {&first, &second}) {
            // Both are killed before Finish, which would otherwise wait on a writer that is still
            // running. One that had already exited keeps its own status.
            if (!w->WaitForFirstLine(std::chrono::seconds(20))) {
                first.Kill();
                second.Kill();
                const int status = w->Finish();
                FAIL() << "a writer could not start saving (status " << status << "): " << w->err();
            }
        }
        first.Kill();
        second.Kill();
        std::vector<long> confirmed;
        for (Writer* w : {&first, &second}) {
            w->Finish();
            EXPECT_EQ(w->err(), "");
            const std::vector<long> printed = PrintedIndices(w->out());
            confirmed.insert(confirmed.end(), printed.begin(), printed.end());
        }
        auto opened = SqliteStore::Open(dir.path());
        ASSERT_TRUE(opened.store) << opened.error;
        size_t missing = 0;
        for (long i : confirmed) {
            const bool ok =
                i % 2 == 0
                    ? opened.store->GetInt("k" + std::to_string(i), -1) == static_cast<int>(i)
                    : opened.store->GetString("s" + std::to_string(i)) == StoreWriterText(i);
            if (!ok && ++missing <= 5) ADD_FAILURE() << "write " << i << " was lost";
        }
        EXPECT_EQ(missing, 0u);
    }
}

TEST(StoreKillTest, FullDiskIsReportedOnceAndWritesCatchUp) {
    TempDir dir;
    Writer writer({dir.path().string(), "--fill", std::to_string(256 * 1024)});
    ASSERT_TRUE(writer.started());
    const int status = writer.Finish();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "status " << status << ", stderr: " << writer.err();

    std::istringstream out(writer.out());
    std::string word;
    long failedFrom = -1, last = -1;
    int unsaved = -1;
    // Labels and numbers alternate, and the labels are discarded. If the output ends early, the -1
    // starting values remain and the checks below fail.
    out >> word >> failedFrom >> word >> last >> word >> unsaved;
    EXPECT_GT(failedFrom, 0) << writer.out();  // some writes fit, then the limit was hit
    EXPECT_EQ(unsaved, 0) << "writes did not catch up once there was room";

    const std::string& err = writer.err();
    // One newline means one report, however many writes failed.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find((dir.path() / "prefs.sqlite3").string()), std::string::npos) << err;

    auto opened = SqliteStore::Open(dir.path());
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_TRUE(opened.movedAside.empty());
    // Neighbouring values differ, so a mix-up of keys shows: 0 is all 'a', 27 all 'b'.
    for (long i = 0; i <= last; ++i) {
        EXPECT_EQ(opened.store->GetString("big" + std::to_string(i)),
                  std::string(2000, static_cast<char>('a' + i % 26)))
            << i;
    }
    EXPECT_EQ(opened.store->GetInt("after"), 1);
}

}  // namespace
}  // namespace services
