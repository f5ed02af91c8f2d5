/*
 * Writes a start and an end line for a session, once a check has passed. CheckDependencies only
 * stores the callback, Poll runs the check and answers, and SetCollectionEnabled then takes effect
 * only if available_ is set. The destructor writes the end line.
 */
#include "platform/services/analytics/SessionStats.h"

#include <sys/statvfs.h>

#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

namespace services {

namespace {

constexpr unsigned long long kRoomNeeded = 1024 * 1024;

bool FolderUsable(const std::filesystem::path& file) {
    struct statvfs fs {};
    if (statvfs(file.parent_path().c_str(), &fs) != 0) return false;
    // f_bavail counts blocks of f_frsize bytes: 256 blocks of 4096 are exactly the room needed and
    // pass.
    if (static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize < kRoomNeeded) return false;
    std::ofstream probe(file, std::ios::app);
    return static_cast<bool>(probe);
}

}  // namespace

SessionStats::SessionStats(std::filesystem::path file) : file_(std::move(file)) {}

SessionStats::~SessionStats() {
    if (collecting_ && startWritten_) {
        // The length runs from construction, not from the start line.
        const std::chrono::duration<double> length = std::chrono::steady_clock::now() - began_;
        Append("end", length.count());
    }
}

void SessionStats::CheckDependencies(Checked done) {
    pending_ = std::move(done);
}

void SessionStats::Poll() {
    if (!pending_) return;
    // Without a file there is nothing to depend on, and nothing is written.
    available_ = file_.empty() || FolderUsable(file_);
    // Moved out before the call, so that the callback can ask for another check without its
    // request being cleared.
    Checked done = std::move(pending_);
    pending_ = nullptr;
    done(available_ ? Dependencies::Available : Dependencies::Unavailable);
}

void SessionStats::SetCollectionEnabled(bool on) {
    collecting_ = on && available_;
    // Switching off and on again writes no second start line.
    if (collecting_ && !startWritten_) {
        startWritten_ = true;
        Append("start", 0);
    }
}

void SessionStats::Append(const std::string& what, double seconds) {
    if (file_.empty()) return;
    nlohmann::json line = {{"session", what},
                           {"wallClock", static_cast<long long>(std::time(nullptr))}};
    if (what == "end") line["seconds"] = seconds;
    std::ofstream out(file_, std::ios::app);
    out << line.dump() << '\n';
}

}  // namespace services
