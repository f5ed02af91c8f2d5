#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/render/Renderers.h"

namespace art {

// A new child of `parent` (or a root when null) at `position`.
engine::GameObject* Child(engine::GameObject* parent, std::string name,
                          const engine::Vec3& position = engine::Vec3(0.0f));

// Draws `mesh` lit, in its vertex colours.
engine::MeshRenderer* AddSolid(engine::GameObject* object, engine::MeshRef mesh);
// Draws `mesh` as light of `color`: unlit and emissive, so it stays bright in the dark and fog.
engine::MeshRenderer* AddGlow(engine::GameObject* object, engine::MeshRef mesh,
                              const engine::Color& color);
// Draws `mesh` see-through; `glowing` also makes it unlit and emissive.
engine::MeshRenderer* AddTranslucent(engine::GameObject* object, engine::MeshRef mesh,
                                     const engine::Color& color, bool glowing);

}  // namespace art
