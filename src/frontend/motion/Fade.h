#pragma once

#include "platform/engine/tween/Tweens.h"

namespace engine {
class Graphic;
}

namespace game::motion {

// Tweens one widget's alpha. An element may carry an image and a text at once, and each fades
// on its own.
engine::TweenHandle FadeGraphic(engine::Graphic* widget, float to, float duration);

}  // namespace game::motion
