#pragma once

#include <filesystem>

namespace scenes {

// Length in seconds of an Ogg Vorbis file, from its headers: the sample rate of its first page
// and the sample position of its last complete one, so the file is never decoded. 0 when it
// cannot be read as one.
float OggLength(const std::filesystem::path& ogg);

}  // namespace scenes
