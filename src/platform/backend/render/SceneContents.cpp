#include "platform/backend/render/SceneContents.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace backend {

namespace {

bool UnderAnotherCanvas(const engine::Canvas& canvas) {
    for (const engine::GameObject* g = canvas.gameObject()->parent(); g; g = g->parent()) {
        if (g->GetComponent<engine::Canvas>()) return true;
    }
    return false;
}

}  // namespace

void SceneContents::Gather(const engine::World& world) {
    camera = nullptr;
    meshes.clear();
    lights.clear();
    particleSystems.clear();
    canvases.clear();
    for (const engine::Component* c : world.components()) {
        if (const auto* m = dynamic_cast<const engine::MeshRenderer*>(c)) {
            if (m->mesh && m->isActiveAndEnabled()) meshes.push_back(m);
        } else if (const auto* l = dynamic_cast<const engine::Light*>(c)) {
            if (l->isActiveAndEnabled()) lights.push_back(l);
        } else if (const auto* cam = dynamic_cast<const engine::Camera*>(c)) {
            if (cam->isActiveAndEnabled() && (!camera || cam->depth > camera->depth)) camera = cam;
        } else if (const auto* p = dynamic_cast<const engine::ParticleSystem*>(c)) {
            if (p->isActiveAndEnabled()) particleSystems.push_back(p);
        } else if (const auto* cv = dynamic_cast<const engine::Canvas*>(c)) {
            // A nested canvas draws in its parent's hierarchy order.
            if (cv->isActiveAndEnabled() && !UnderAnotherCanvas(*cv)) canvases.push_back(cv);
        }
    }
    // Stable, and in place: std::stable_sort would take a buffer from the heap every frame.
    for (std::size_t i = 1; i < canvases.size(); ++i) {
        const engine::Canvas* c = canvases[i];
        std::size_t j = i;
        for (; j > 0 && canvases[j - 1]->sortingOrder > c->sortingOrder; --j) {
            canvases[j] = canvases[j - 1];
        }
        canvases[j] = c;
    }
}

}  // namespace backend
