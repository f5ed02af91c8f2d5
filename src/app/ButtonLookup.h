#pragma once

#include <string>
#include <vector>

namespace engine {
class Button;
class World;
}  // namespace engine

namespace app {

// Every active button in draw order: canvases by sorting order, then hierarchy order, so the
// last one drawn is on top.
std::vector<engine::Button*> ActiveButtons(engine::World& world);
// The active button with this name drawn above all others of that name, or null.
engine::Button* FindActiveButton(engine::World& world, const std::string& name);

}  // namespace app
