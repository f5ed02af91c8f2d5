/*
 * Builds and edits the tree of game objects and keeps each object's cached active flag in step
 * with its ancestors. Parents own their children and scenes own their roots through shared
 * pointers, while the links upwards are raw. Structural changes update the links and flags first
 * and only then let the World run callbacks, which happens just for objects in a live scene.
 * Destruction is handed to the World's queue, and searches go through Visit.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace engine {

GameObject::GameObject(std::string n) : name(std::move(n)) {}
GameObject::~GameObject() = default;

// The parent or the scene holds the owning pointer, so the returned one is only borrowed. A new
// object is itself active, so its parent's cached flag is also its own.
GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto g = std::make_shared<GameObject>(std::move(name));
    GameObject* raw = g.get();
    if (parent) {
        raw->parent_ = parent;
        raw->transform.parent_ = &parent->transform;
        raw->scene_ = parent->scene_;
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(g));
    } else {
        Scene* scene = World::Current().SceneForNewObject();
        raw->scene_ = scene;
        scene->roots_.push_back(std::move(g));
    }
    return raw;
}

void GameObject::Destroy(GameObject* object) {
    if (object) World::Current().QueueDestroy(object);
}

void GameObject::DestroyComponent(Component* component) {
    if (component) World::Current().QueueDestroy(component);
}

GameObject* GameObject::Find(std::string_view name) {
    for (Scene* s : World::Current().loadedScenes()) {
        for (const auto& root : s->roots()) {
            GameObject* found = nullptr;
            // Visit cannot be stopped early, so the check on found keeps the first match while the
            // rest of the tree is walked.
            root->Visit(false, [&](const GameObject& g) {
                if (!found && g.name == name) found = const_cast<GameObject*>(&g);
            });
            if (found) return found;
        }
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> all;
    for (Scene* s : World::Current().loadedScenes()) {
        for (const auto& root : s->roots()) {
            root->Visit(false, [&](const GameObject& g) {
                if (g.tag == tag) all.push_back(const_cast<GameObject*>(&g));
            });
        }
    }
    return all;
}

// Lives here because the header only forward-declares Component. AddComponent calls it before
// Attach, so the mask is already set when the world registers the component.
void GameObject::SetPerFrame(Component& component, std::uint8_t perFrame) {
    component.perFrame_ = perFrame;
}

// The owner and active flag are set before registration and Awake, which may use them. Where the
// scene is not live or the object inactive, no callback runs here.
void GameObject::Attach(std::shared_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->objectActive_ = activeInHierarchy_;
    components_.push_back(std::move(component));
    World& world = World::Current();
    world.Register(c);
    world.StructureChanged();
    if (scene_ && scene_->live() && activeInHierarchy()) {
        c->awoken_ = true;
        c->Awake();
        // Awake may have disabled or destroyed the component, so both are checked again before
        // OnEnable.
        if (c->enabled_ && c->IsAlive()) {
            world.CallEnable(c);
            world.QueueStart(c);
        }
    }
}

// Works from the top down, since each child reads the flag its parent has just been given.
void GameObject::RefreshHierarchy() {
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    for (const auto& c : components_) c->objectActive_ = activeInHierarchy_;
    for (const auto& child : children_) child->RefreshHierarchy();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || !IsAlive()) return;
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    RefreshHierarchy();
    const bool now = activeInHierarchy();
    // Callbacks follow the effective state: switching an object on under an inactive parent
    // changes its own flag but activates nothing.
    if (!scene_ || !scene_->live() || was == now) return;
    if (now) {
        World::Current().Activate(this);
    } else {
        World::Current().Deactivate(this);
    }
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // The world pose must be read before the parent link changes. Only position and rotation are
    // put back later, not scale.
    const Vec3 pos = transform.position();
    const Quat rot = transform.rotation();
    const bool was = activeInHierarchy();

    std::vector<std::shared_ptr<GameObject>>& from = parent_ ? parent_->children_ : scene_->roots_;
    auto it =
        std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    // This copy keeps the object alive between leaving the old list and joining the new one.
    std::shared_ptr<GameObject> self = *it;
    from.erase(it);
    parent_ = newParent;
    transform.parent_ = newParent ? &newParent->transform : nullptr;
    if (newParent) {
        newParent->children_.push_back(self);
        Scene* scene = newParent->scene_;
        // Includes inactive descendants, which must change scene as well.
        Visit(true, [scene](const GameObject& g) { const_cast<GameObject&>(g).scene_ = scene; });
    } else {
        scene_->roots_.push_back(self);
    }
    if (worldPositionStays) {
        transform.SetPosition(pos);
        transform.SetRotation(rot);
    }
    RefreshHierarchy();
    World::Current().StructureChanged();
    const bool now = activeInHierarchy();
    if (scene_ && scene_->live() && was != now) {
        if (now) {
            World::Current().Activate(this);
        } else {
            World::Current().Deactivate(this);
        }
    }
}

// For "Panel/Title" it finds the child Panel, then Title under it. Inactive children count; of
// several with one name the first living one is taken, with no return to the others if the rest
// fails. An empty path gives this object.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : at->children_) {
            if (c->name == part && c->IsAlive()) {
                next = c.get();
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

// Climbs the parent links, putting each name in front; "?" stands in when there is no scene.
std::string GameObject::Path() const {
    std::string path = name;
    for (const GameObject* p = parent_; p; p = p->parent_) path = p->name + "/" + path;
    return (scene_ ? scene_->name() : std::string("?")) + "/" + path;
}

void GameObject::Visit(bool includeInactive,
                       const std::function<void(const GameObject&)>& fn) const {
    // Ancestors are not consulted, so a walk started below an inactive parent still runs.
    if (!IsAlive() || (!includeInactive && !activeSelf_)) return;
    fn(*this);
    // Indexing with a fresh size check keeps the loop valid if fn appends children, and those are
    // visited too.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->Visit(includeInactive, fn);
}

}  // namespace engine
