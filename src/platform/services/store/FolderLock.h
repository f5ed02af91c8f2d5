#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace services {

// Only one game at a time uses a data folder: each keeps the saved state in memory and writes
// its own changes, so two at once would overwrite each other's progress. The lock is an
// advisory lock on `slipstream.lock` in the folder, held while this object lives and released
// by the system when the process ends, however it ends.
class FolderLock {
  public:
    static constexpr const char* kFileName = "slipstream.lock";

    // The lock, or null with `error` set to one line (another game holds it, or the lock file
    // cannot be made). The folder must exist.
    static std::unique_ptr<FolderLock> Acquire(const std::filesystem::path& dir,
                                               std::string& error);

    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

  private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace services
