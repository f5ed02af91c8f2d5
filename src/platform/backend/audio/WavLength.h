#pragma once

#include <filesystem>

namespace backend {

// Length in seconds of a WAV file, from its header; 0 when it cannot be read as one.
float WavLength(const std::filesystem::path& wav);

}  // namespace backend
