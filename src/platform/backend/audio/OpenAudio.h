#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/audio/AudioSystem.h"

namespace backend {

// Sound through SDL_mixer: clips by name from audioDir/<name>.wav. Without a sound device it
// plays into SDL's dummy driver (timing holds) and says so in `warning`. Answers nullptr, so
// the engine plays into nothing, when muted (warning stays empty) or when not even the dummy
// driver opens (warning says why).
std::shared_ptr<engine::AudioOutput> OpenAudio(const std::filesystem::path& audioDir, bool mute,
                                               std::string& warning);

}  // namespace backend
