#pragma once

#include "platform/engine/Math.h"

namespace engine {
class GameObject;
}

namespace game {

// The prompts' shared motion: the panel grows from nothing to its set scale while the dimmed
// background fades in; on closing it shrinks away.
void PromptTweenIn(engine::GameObject* panel, const engine::Vec3& setScale,
                   engine::GameObject* background);
void PromptShrink(engine::GameObject* panel);
// At once, before the background fades in.
void ClearBackground(engine::GameObject* background);

}  // namespace game
