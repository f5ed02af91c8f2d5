#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/audio/AudioSystem.h"

namespace backend {

// Sound through SDL_mixer: clips from their files in audioDir. Without a sound device it
// plays into SDL's dummy driver (timing holds) and says so in `warning`. Answers nullptr, so
// the engine plays into nothing, when muted (warning stays empty) or when not even the dummy
// driver opens (warning says why).
// `gain` is the player's master volume, under whatever the game sets its listener to.
std::shared_ptr<engine::AudioOutput> OpenAudio(const std::filesystem::path& audioDir, bool mute,
                                               std::string& warning, float gain = 1);

// The volume the mixer plays at now, 0 to 1 (0 when no sound was opened).
float PlayingVolume();

}  // namespace backend
