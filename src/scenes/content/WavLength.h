#pragma once

#include <filesystem>

namespace scenes {

// Length in seconds of a WAV file, from its header; 0 when it cannot be read as one.
float WavLength(const std::filesystem::path& wav);

}  // namespace scenes
