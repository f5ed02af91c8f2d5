#pragma once

#include <cstdint>
#include <filesystem>

namespace app {

// Everything the process writes to standard error (our lines, SDL's, the GL driver's) also goes
// to a log file, so a player can send it with a bug report. The file is rotated once it passes
// `kRotateBytes`, keeping `kKept` files in all (slipstream.log, .1, .2).
class LogFile {
  public:
    static constexpr std::uintmax_t kRotateBytes = 1024 * 1024;
    static constexpr int kKept = 3;

    // $XDG_STATE_HOME/slipstream, else ~/.local/state/slipstream; empty when neither is set.
    static std::filesystem::path Folder();

    // Starts copying standard error into Folder()/slipstream.log. On a folder that cannot be
    // used it says so once on standard error and the game runs on without a log file.
    static void Start();
    // Puts standard error back and writes out what is still on its way.
    static void Stop();

    // Moves path → path.1 → path.2 …, dropping the oldest, so `path` is free for a new log.
    static void Rotate(const std::filesystem::path& path, int kept);
};

}  // namespace app
