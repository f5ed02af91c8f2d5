#pragma once

namespace engine {
class GameObject;
}
namespace game {
class AdScript;
}

namespace scenes {

// The ad manager's free-gift popup on a canvas of its own under the kept-alive root, with the
// gift handler bound to every button of it by the button's name.
void BuildFreeGiftPopUp(engine::GameObject* root, game::AdScript* ads);

}  // namespace scenes
