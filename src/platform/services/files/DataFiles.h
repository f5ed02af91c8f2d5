#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace services {

// Plain files of the game in its data folder, by name. A name is a single file name: one
// with a path separator, "." or "..", a control character or a leading dot is refused, so
// that no name reaches outside the folder or onto the game's own hidden files.
class DataFiles {
  public:
    // Where the files live; an empty path (no session) makes every call fail.
    static void SetFolder(std::filesystem::path folder);

    static bool IsPlainName(std::string_view name);
    // Replaces the file with `bytes`: written to a temporary file beside it, flushed to the
    // disk and renamed over it, so that a kill leaves the old file or the new one, never half
    // of one. False, with one line saying why, when that cannot be done.
    static bool Write(const std::string& name, std::string_view bytes, std::string& error);
    static std::optional<std::string> Read(const std::string& name, std::string& error);
};

}  // namespace services
