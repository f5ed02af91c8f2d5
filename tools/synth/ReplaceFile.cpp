/*
 * Writes to a neighbouring ".partial" file and renames it over the target, removing the partial
 * file if either stage fails.
 */
#include "ReplaceFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace synth {

void ReplaceFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::path partial = path;
    partial += ".partial";
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    if (file) file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes buffered bytes and can itself fail, so it comes before the final check.
    if (file) file.close();
    if (!file) {
        const std::string reason = std::strerror(errno);
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        throw std::runtime_error("cannot write " + partial.string() + ": " + reason);
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    if (error) {
        // The message is saved first because remove reuses `error`.
        const std::string reason = error.message();
        std::filesystem::remove(partial, error);
        throw std::runtime_error("cannot replace " + path.string() + ": " + reason);
    }
}

}  // namespace synth
