/*
 * Puts a pipe in place of standard error and lets a background thread copy what arrives both to
 * the original descriptor and to the log file. Start fills the one shared Tee before it launches
 * the thread; Stop restores the descriptor, raises the flag and joins before closing anything.
 * Rotation happens at start and again while copying.
 */
#include "app/LogFile.h"

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>

namespace app {

namespace {

struct Tee {
    int original = -1;  // the terminal's standard error, kept to write on to it
    int readEnd = -1;
    std::filesystem::path path;
    std::thread copier;
    std::atomic<bool> stopping = false;
};

Tee tee;

std::filesystem::path Numbered(const std::filesystem::path& path, int n) {
    return n == 0 ? path : std::filesystem::path(path.string() + "." + std::to_string(n));
}

void WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n <= 0) return;
        data += n;
        size -= static_cast<size_t>(n);
    }
}

void Copy() {
    std::ofstream file(tee.path, std::ios::app | std::ios::binary);
    std::error_code ec;
    // The file is opened for appending, so the count towards rotation starts from what it already
    // holds.
    std::uintmax_t written = std::filesystem::file_size(tee.path, ec);
    if (ec) written = 0;
    char buffer[4096];
    for (;;) {
        // A program the game started may still hold the pipe open after we are done, so the
        // copier also ends when told to and nothing more is waiting.
        pollfd waiting{tee.readEnd, POLLIN, 0};
        if (poll(&waiting, 1, 100) == 0) {
            // The flag is looked at only after 100 ms with nothing waiting, so output already in
            // the pipe is copied first.
            if (tee.stopping) break;
            continue;
        }
        const ssize_t n = read(tee.readEnd, buffer, sizeof buffer);
        if (n <= 0) break;
        WriteAll(tee.original, buffer, static_cast<size_t>(n));
        // Tested before the write, so a chunk is never split between files, and a file may pass
        // the limit by up to one buffer.
        if (written >= LogFile::kRotateBytes) {
            file.close();
            LogFile::Rotate(tee.path, LogFile::kKept);
            file.open(tee.path, std::ios::trunc | std::ios::binary);
            written = 0;
        }
        file.write(buffer, n);
        file.flush();
        written += static_cast<std::uintmax_t>(n);
    }
}

}  // namespace

std::filesystem::path LogFile::Folder() {
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state)
        return std::filesystem::path(state) / "slipstream";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "state" / "slipstream";
    return {};
}

void LogFile::Rotate(const std::filesystem::path& path, int kept) {
    std::error_code ec;
    std::filesystem::remove(Numbered(path, kept - 1), ec);
    // Goes from the oldest down so that no rename lands on a file still needed: with 3 kept, .2 is
    // removed, .1 becomes .2, then the log becomes .1.
    for (int n = kept - 2; n >= 0; --n)
        std::filesystem::rename(Numbered(path, n), Numbered(path, n + 1), ec);
}

void LogFile::Start() {
    const std::filesystem::path folder = Folder();
    std::error_code ec;
    if (folder.empty() || (std::filesystem::create_directories(folder, ec), ec)) {
        std::fprintf(stderr, "slipstream: no log file (%s)\n",
                     folder.empty() ? "neither XDG_STATE_HOME nor HOME is set"
                                    : (folder.string() + ": " + ec.message()).c_str());
        return;
    }
    tee.path = folder / "slipstream.log";
    // On a missing file file_size returns the largest value, which passes the comparison; the
    // error check after it prevents a pointless rotation.
    if (std::filesystem::file_size(tee.path, ec) >= kRotateBytes && !ec) Rotate(tee.path, kKept);
    int fds[2];
    if (pipe(fds) != 0) return;
    std::fflush(stderr);
    tee.original = dup(STDERR_FILENO);
    dup2(fds[1], STDERR_FILENO);
    // Standard error is now this process's one write end, so restoring it in Stop lets the copier
    // reach the end of the pipe.
    close(fds[1]);
    tee.readEnd = fds[0];
    tee.copier = std::thread(Copy);
}

void LogFile::Stop() {
    if (!tee.copier.joinable()) return;
    std::fflush(stderr);
    dup2(tee.original, STDERR_FILENO);
    tee.stopping = true;
    // The copier uses both descriptors until it returns, so they are closed only after the join.
    tee.copier.join();
    close(tee.readEnd);
    close(tee.original);
    tee.original = tee.readEnd = -1;
    tee.stopping = false;
}

}  // namespace app
