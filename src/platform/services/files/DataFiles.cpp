/*
 * Reads and writes whole files by plain name in one process-wide folder, which SetFolder must set
 * first. Write fills a temporary file and renames it over the target, so a reader finds either the
 * old contents or the new. Failures come back as a false or empty result with the reason in error.
 */
#include "platform/services/files/DataFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace services {

namespace {

std::filesystem::path gFolder;

std::string Reason() {
    return std::strerror(errno);
}

// Writes all of `bytes` to an open file, through interruptions and short writes.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        // An interrupted write is simply tried again; after a short one, the loop goes on with the
        // bytes left.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool CheckName(const std::string& name, std::string& error) {
    if (gFolder.empty()) {
        error = "no data folder";
        return false;
    }
    if (!DataFiles::IsPlainName(name)) {
        error = "\"" + name + "\" is not a plain file name";
        return false;
    }
    return true;
}

}  // namespace

void DataFiles::SetFolder(std::filesystem::path folder) {
    gFolder = std::move(folder);
}

bool DataFiles::IsPlainName(std::string_view name) {
    // Refusing a leading dot rules out "." and "..", and keeps callers' names apart from Write's
    // temporary files.
    if (name.empty() || name.size() > 255 || name.front() == '.') return false;
    for (const char c : name) {
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    }
    return true;
}

bool DataFiles::Write(const std::string& name, std::string_view bytes, std::string& error) {
    if (!CheckName(name, error)) return false;
    const std::filesystem::path target = gFolder / name;
    // It lies in the target's folder because rename cannot cross file systems. mkstemp fills in
    // the X's in place, so temp then holds the real name.
    std::string temp = (gFolder / ("." + name + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = "cannot make a temporary file in " + gFolder.string() + ": " + Reason();
        return false;
    }
    // Synced before the rename, so that the target's name is not given to data still waiting to
    // reach the disk.
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (!ok) error = "cannot write " + temp + ": " + Reason();
    // Closed even after a failed write, to release the descriptor; an earlier error keeps its
    // message.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = "cannot write " + temp + ": " + Reason();
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = "cannot replace " + target.string() + ": " + Reason();
    }
    // The rename is the last step that can fail, so on failure the old target is still there and
    // only the temporary file goes.
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

std::optional<std::string> DataFiles::Read(const std::string& name, std::string& error) {
    if (!CheckName(name, error)) return std::nullopt;
    const std::filesystem::path path = gFolder / name;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path.string() + ": " + Reason();
        return std::nullopt;
    }
    // An empty file gives an empty string, which differs from the nullopt of a failure.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    return text;
}

}  // namespace services
