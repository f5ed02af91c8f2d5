/*
 * Takes an exclusive flock on a file in the data folder without waiting, and ties it to an object
 * whose destructor closes the descriptor.
 */
#include "platform/services/store/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace services {

std::unique_ptr<FolderLock> FolderLock::Acquire(const std::filesystem::path& dir,
                                                std::string& error) {
    const std::filesystem::path file = dir / kFileName;
    // O_CLOEXEC keeps a program started with exec from inheriting the descriptor and holding the
    // lock after the game ends; O_NOFOLLOW makes the open fail if the name is a symbolic link.
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = "slipstream: cannot use data folder " + dir.string() + ": cannot make " +
                file.string() + ": " + std::generic_category().message(errno);
        return nullptr;
    }
    int rc;
    do {
        rc = flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved first, since close may change errno.
        const int err = errno;
        close(fd);
        error = err == EWOULDBLOCK ? "slipstream: another game is already using data folder " +
                                         dir.string() + " (one game at a time; or give --data-dir)"
                                   : "slipstream: cannot lock data folder " + dir.string() + ": " +
                                         std::generic_category().message(err);
        return nullptr;
    }
    return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

// The lock file itself stays in the folder for the next Acquire to open.
FolderLock::~FolderLock() {
    close(fd_);
}

}  // namespace services
