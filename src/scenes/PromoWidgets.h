#pragma once

#include "platform/engine/GameObject.h"

namespace scenes {

// The more-games icon pair of a front-end page: an element holding the buttons
// "MoreGamesIcon1" and "MoreGamesIcon2", each with its picture. Fails loudly when the layout
// lacks them.
void BindMoreGamesIcons(engine::GameObject* pair, const std::string& layoutFile);

}  // namespace scenes
