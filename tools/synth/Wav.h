#pragma once

#include <filesystem>

#include "Sound.h"

namespace synth {

// Writes 16-bit PCM mono at kSampleRate. The file is written beside the target and renamed
// over it only when complete, so a failed run never leaves a broken or half-written sound.
// Throws std::runtime_error naming the file on failure.
void WriteWav(const std::filesystem::path& path, const Samples& samples);

}  // namespace synth
