#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace app {

class Session;

// The game's state as the headless runner prints it: clocks, the objects active in the
// hierarchy, the saved keys, the vehicle while a level runs, and what was played and sent.
nlohmann::json DumpState(Session& session);

// One line of JSON. Text that is not UTF-8 (a saved value written from outside the game) is
// printed with replacement characters; the store keeps its bytes.
std::string DumpJson(const nlohmann::json& state);

}  // namespace app
