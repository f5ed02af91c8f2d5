#pragma once

#include <filesystem>
#include <string>

namespace synth {

// Writes `bytes` beside `path` and renames the result over it only when complete, so a failed
// run never leaves a broken or half-written sound. Throws std::runtime_error naming the file.
void ReplaceFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace synth
