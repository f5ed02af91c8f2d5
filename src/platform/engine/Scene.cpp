/*
 * Resolves "A/B/C" by finding the first live root named "A" and handing it "B/C"; a later root of
 * the same name is not tried.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/GameObject.h"

namespace engine {

GameObject* Scene::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& r : roots_) {
        if (r->IsAlive() && r->name == head) {
            return slash == std::string_view::npos ? r.get() : r->FindChild(path.substr(slash + 1));
        }
    }
    return nullptr;
}

}  // namespace engine
