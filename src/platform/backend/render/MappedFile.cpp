/*
 * Holds at most one read-only file mapping. Open drops the old one before trying the new, so
 * pointers from data() end with the next Open, even a failed one.
 */
#include "platform/backend/render/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace backend {

MappedFile::~MappedFile() {
    Close();
}

void MappedFile::Close() {
    if (data_) munmap(const_cast<char*>(data_), size_);
    data_ = nullptr;
    size_ = 0;
}

bool MappedFile::Open(const char* path) {
    Close();
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    void* mapped = MAP_FAILED;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        mapped = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    }
    // The mapping outlives the descriptor, which is closed on success and failure alike.
    close(fd);
    if (mapped == MAP_FAILED) return false;
    data_ = static_cast<const char*>(mapped);
    size_ = static_cast<std::size_t>(st.st_size);
    return true;
}

}  // namespace backend
