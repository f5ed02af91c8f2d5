#pragma once

#include "app/Options.h"

namespace app {

// Plays the game in a window until the player closes it. Returns the exit status.
int RunWindow(const Options& options);

}  // namespace app
