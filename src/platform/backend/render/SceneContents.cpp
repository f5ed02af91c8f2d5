/*
 * Walks the world's components and sorts the active ones into the lists a frame is drawn from,
 * with one camera picked by depth and the canvases put in sorting order. The lists hold borrowed
 * pointers and are refilled by each Gather. What kind a component is gets worked out by casts once
 * per concrete type and is then looked up in a sorted table that lasts between calls.
 */
#include "platform/backend/render/SceneContents.h"

#include <algorithm>
#include <functional>

#include "platform/engine/GameObject.h"

namespace backend {

namespace {

// Starts at the parent, so a canvas does not count itself, and climbs to the root, so a canvas
// several levels up is found too.
bool UnderAnotherCanvas(const engine::Canvas& canvas) {
    for (const engine::GameObject* g = canvas.gameObject()->parent(); g; g = g->parent()) {
        if (g->GetComponent<engine::Canvas>()) return true;
    }
    return false;
}

}  // namespace

void SceneContents::Gather(const engine::World& world) {
    // Must be reset before the walk, since the depth comparison below reads whichever camera is
    // held.
    camera = nullptr;
    meshes.clear();
    lights.clear();
    particleSystems.clear();
    canvases.clear();
    for (const engine::Component* c : world.components()) {
        switch (KindOf(*c)) {
            case Kind::Mesh:
                // The static_casts in this switch rely on KindOf having proved the type with a
                // dynamic_cast.
                if (const auto* m = static_cast<const engine::MeshRenderer*>(c);
                    m->mesh && m->isActiveAndEnabled()) {
                    meshes.push_back(m);
                }
                break;
            case Kind::Light:
                if (c->isActiveAndEnabled()) lights.push_back(static_cast<const engine::Light*>(c));
                break;
            case Kind::Camera:
                // The greatest depth wins; at equal depth the camera met first stays.
                if (const auto* cam = static_cast<const engine::Camera*>(c);
                    cam->isActiveAndEnabled() && (!camera || cam->depth > camera->depth)) {
                    camera = cam;
                }
                break;
            case Kind::Particles:
                if (c->isActiveAndEnabled()) {
                    particleSystems.push_back(static_cast<const engine::ParticleSystem*>(c));
                }
                break;
            case Kind::Canvas:
                // A nested canvas draws in its parent's hierarchy order.
                if (const auto* cv = static_cast<const engine::Canvas*>(c);
                    cv->isActiveAndEnabled() && !UnderAnotherCanvas(*cv)) {
                    canvases.push_back(cv);
                }
                break;
            case Kind::Other:
                break;
        }
    }
    // Stable, and in place: std::stable_sort would take a buffer from the heap every frame.
    for (std::size_t i = 1; i < canvases.size(); ++i) {
        const engine::Canvas* c = canvases[i];
        std::size_t j = i;
        // Only a strictly greater order moves up, so orders 1, 0, 1 become 0, 1, 1 with the two 1s
        // as they came.
        for (; j > 0 && canvases[j - 1]->sortingOrder > c->sortingOrder; --j) {
            canvases[j] = canvases[j - 1];
        }
        canvases[j] = c;
    }
}

SceneContents::Kind SceneContents::KindOf(const engine::Component& c) {
    const std::type_info* type = &typeid(c);
    // std::less orders unrelated pointers reliably, which a plain < does not promise.
    const auto at = std::lower_bound(
        kinds_.begin(), kinds_.end(), type,
        [](const auto& k, const std::type_info* t) { return std::less<>()(k.first, t); });
    // lower_bound may stop at the next greater key, hence the equality test.
    if (at != kinds_.end() && at->first == type) return at->second;
    Kind kind = Kind::Other;
    if (dynamic_cast<const engine::MeshRenderer*>(&c)) {
        kind = Kind::Mesh;
    } else if (dynamic_cast<const engine::Light*>(&c)) {
        kind = Kind::Light;
    } else if (dynamic_cast<const engine::Camera*>(&c)) {
        kind = Kind::Camera;
    } else if (dynamic_cast<const engine::ParticleSystem*>(&c)) {
        kind = Kind::Particles;
    } else if (dynamic_cast<const engine::Canvas*>(&c)) {
        kind = Kind::Canvas;
    }
    // Inserting at the search position keeps the table sorted; Other is stored as well, so such
    // types skip the casts next time.
    kinds_.emplace(at, type, kind);
    return kind;
}

}  // namespace backend
