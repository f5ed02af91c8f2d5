#pragma once

#include <nlohmann/json.hpp>

namespace app {

class Session;

// The game's state as the headless runner prints it: clocks, the objects active in the
// hierarchy, the saved keys, the vehicle while a level runs, and what was played and sent.
nlohmann::json DumpState(Session& session);

}  // namespace app
