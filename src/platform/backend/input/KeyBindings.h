#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "platform/backend/input/FrameInput.h"

namespace backend {

// The player's key bindings by name ("steer_left" → {"Left", "A"}) as the input mapper takes
// them. An unknown action or key name is left out and named in `problems`, one line each.
std::map<Action, std::vector<SDL_Scancode>> ReadKeyBindings(
    const std::map<std::string, std::vector<std::string>>& named,
    std::vector<std::string>& problems);

}  // namespace backend
