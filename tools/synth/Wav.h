#pragma once

#include <filesystem>

#include "Sound.h"

namespace synth {

// Writes 16-bit PCM mono at kSampleRate, through ReplaceFile.
// Throws std::runtime_error naming the file on failure.
void WriteWav(const std::filesystem::path& path, const Samples& samples);

}  // namespace synth
