#pragma once

#include <filesystem>

#include "Sound.h"

namespace synth {

// Writes Ogg Vorbis mono at kSampleRate, variable bit rate at `quality` (-0.1 smallest to 1
// best). Music is long, so it ships compressed and the game streams it from the file. The
// stream's serial number is fixed, so the same samples always give the same bytes. Written
// through ReplaceFile.
// Throws std::runtime_error naming the file on failure.
void WriteOgg(const std::filesystem::path& path, const Samples& samples, float quality);

}  // namespace synth
