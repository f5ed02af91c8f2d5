#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace services {

// The second analytics service: how often and how long the game is played. Before it collects
// anything it checks what it depends on (a data folder it can append to, with room left); the
// check answers through a callback on the main thread, at the next Poll. Once collection is
// switched on it appends a line to sessions.jsonl when the session starts and when it ends
// (wall-clock time and the session's length); switched off, or without a passed check, it
// writes nothing.
class SessionStats {
  public:
    enum class Dependencies { Available, Unavailable };
    using Checked = std::function<void(Dependencies)>;

    // `file` is where the lines go; with an empty path the check passes and nothing is written
    // (the sim, tests).
    explicit SessionStats(std::filesystem::path file);
    ~SessionStats();
    SessionStats(const SessionStats&) = delete;
    SessionStats& operator=(const SessionStats&) = delete;

    void CheckDependencies(Checked done);
    void SetCollectionEnabled(bool on);
    // Answers a pending check; the main loop calls it once a frame.
    void Poll();

    bool collecting() const { return collecting_; }
    bool checkPassed() const { return available_; }

  private:
    void Append(const std::string& what, double seconds);

    std::filesystem::path file_;
    Checked pending_;
    bool available_ = false;
    bool collecting_ = false;
    bool startWritten_ = false;
    std::chrono::steady_clock::time_point began_ = std::chrono::steady_clock::now();
};

}  // namespace services
