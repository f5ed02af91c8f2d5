#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace engine {

class Component;
class Scene;

// A named node of a scene: a transform, children and components.
class GameObject : public Object {
    // What the per-frame work reads of an object comes first, next to its transform.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // cached: read every frame for every component
    bool destroyQueued_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;

  public:
    // A new object under `parent`, or at the root of the scene being built (else the active
    // scene) when parent is null.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Destroys the object and its children at the end of the frame.
    static void Destroy(GameObject* object);
    // Removes one component from its object at the end of the frame.
    static void DestroyComponent(Component* component);
    // The first object active in the hierarchy with this name, in any loaded scene.
    static GameObject* Find(std::string_view name);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    explicit GameObject(std::string name);
    ~GameObject() override;

    Transform transform{this};
    std::string name;
    std::string tag = "Untagged";

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        SetPerFrame(*raw, T::template PerFrameOf<T>());
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive()) return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Visit(includeInactive, [&](const GameObject& g) {
            if (!found) found = g.GetComponent<T>();
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> all;
        Visit(includeInactive, [&](const GameObject& g) {
            for (const auto& c : g.components_) {
                if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive()) all.push_back(t);
            }
        });
        return all;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }

    GameObject* parent() const { return parent_; }
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    GameObject* GetChild(std::size_t i) const { return children_.at(i).get(); }
    std::size_t childCount() const { return children_.size(); }
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // A descendant by a path of names separated by '/'.
    GameObject* FindChild(std::string_view path) const;

    Scene* scene() const { return scene_; }
    // "Scene/parent/.../name".
    std::string Path() const;

    // Calls fn on this object and its descendants in hierarchy order, skipping inactive
    // subtrees unless asked not to.
    void Visit(bool includeInactive, const std::function<void(const GameObject&)>& fn) const;

  private:
    friend class World;
    friend class Scene;
    void Attach(std::shared_ptr<Component> component);
    static void SetPerFrame(Component& component, std::uint8_t perFrame);

    // Recomputes the cached active-in-hierarchy flag of this object and its descendants, and
    // hands it to their components.
    void RefreshHierarchy();

    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace engine
