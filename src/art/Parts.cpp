/*
 * Creates child objects and gives them mesh renderers in three finishes. The glowing and
 * translucent finishes both start from AddSolid and then overwrite fields of the material, so a
 * change to AddSolid reaches all three.
 */
#include "art/Parts.h"

namespace art {

engine::GameObject* Child(engine::GameObject* parent, std::string name,
                          const engine::Vec3& position) {
    engine::GameObject* child = engine::GameObject::Create(std::move(name), parent);
    child->transform.localPosition = position;
    return child;
}

engine::MeshRenderer* AddSolid(engine::GameObject* object, engine::MeshRef mesh) {
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    return renderer;
}

engine::MeshRenderer* AddGlow(engine::GameObject* object, engine::MeshRef mesh,
                              const engine::Color& color) {
    engine::MeshRenderer* renderer = AddSolid(object, std::move(mesh));
    renderer->material.color = color;
    renderer->material.emission = color;
    renderer->material.unlit = true;
    return renderer;
}

engine::MeshRenderer* AddTranslucent(engine::GameObject* object, engine::MeshRef mesh,
                                     const engine::Color& color, bool glowing) {
    engine::MeshRenderer* renderer =
        glowing ? AddGlow(object, std::move(mesh), color) : AddSolid(object, std::move(mesh));
    // Repeats what AddGlow has already set when `glowing`, but it is the only place the lit case
    // gets its tint.
    renderer->material.color = color;
    renderer->material.transparent = true;
    return renderer;
}

}  // namespace art
