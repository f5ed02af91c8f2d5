#pragma once

#include <cstddef>

namespace backend {

// A file mapped read-only into memory. Only the pages that are read take up memory, and they
// are the system's file cache rather than the game's own, where a copy would hold all of it.
class MappedFile {
  public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Maps `path` in place of what was mapped; false, mapping nothing, when it cannot be read
    // or is empty.
    bool Open(const char* path);
    const char* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

  private:
    void Close();

    const char* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace backend
