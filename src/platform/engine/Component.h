#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Time.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// A behaviour attached to a game object. The world calls the callbacks in this order: Awake
// (once, when its object is first active), OnEnable, Start (once, before the first Update),
// then FixedUpdate / Update / LateUpdate every frame while enabled and active.
class Component : public Object {
  public:
    Component() = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const {
        return IsAlive() && enabled_ && gameObject_ && objectActive_;
    }

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collision& /*collision*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // After a scene load has built and started the new scene (kept-alive objects hear it too).
    virtual void OnSceneLoaded() {}

    // Timed calls of this component's own operations, on game time.
    template <class T>
    void Invoke(void (T::*method)(), float seconds) {
        AddInvoke(KeyOf(method), seconds, -1,
                  [this, method] { (static_cast<T*>(this)->*method)(); });
    }
    template <class T>
    void InvokeRepeating(void (T::*method)(), float delay, float rate) {
        AddInvoke(KeyOf(method), delay, rate,
                  [this, method] { (static_cast<T*>(this)->*method)(); });
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        const std::string key = KeyOf(method);
        CancelInvokeKey(&key);
    }
    void CancelInvoke() { CancelInvokeKey(nullptr); }
    template <class T>
    bool IsInvoking(void (T::*method)()) const {
        const std::string key = KeyOf(method);
        return IsInvokingKey(&key);
    }
    bool IsInvoking() const { return IsInvokingKey(nullptr); }

    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

  protected:
    // Components that only hold data for other systems (renderers, colliders, parts of the
    // UI) stay out of the per-frame loops, which then visit only what has work to do.
    struct Passive {};
    explicit Component(Passive) : updates_(false) {}
    // A body the physics moves colliders with: passive too, and found without asking its type.
    struct Body {};
    explicit Component(Body) : updates_(false), isBody_(true) {}

  private:
    friend class GameObject;
    friend class World;
    friend class Physics;

    // The per-frame callbacks a kind of component has of its own: the world's loops visit a
    // component only for those, never for the empty ones it inherits.
    enum PerFrame : std::uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };
    template <class T>
    static constexpr std::uint8_t PerFrameOf() {
        using Inherited = void (Component::*)();
        return (std::is_same_v<decltype(&T::FixedUpdate), Inherited> ? 0 : kFixedUpdate) |
               (std::is_same_v<decltype(&T::Update), Inherited> ? 0 : kUpdate) |
               (std::is_same_v<decltype(&T::LateUpdate), Inherited> ? 0 : kLateUpdate);
    }

    template <class M>
    static std::string KeyOf(M method) {
        std::string key(sizeof(method), '\0');
        std::memcpy(key.data(), &method, sizeof(method));
        return key;
    }
    void AddInvoke(std::string key, float delay, float rate, std::function<void()> call);
    void CancelInvokeKey(const std::string* key);
    bool IsInvokingKey(const std::string* key) const;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool updates_ = true;
    bool isBody_ = false;
    std::uint8_t perFrame_ = kFixedUpdate | kUpdate | kLateUpdate;
    // Its object's active-in-hierarchy flag, kept here by the object: the per-frame loops ask
    // it of every component and need not reach the object for it.
    bool objectActive_ = true;
    std::uint64_t serial_ = 0;  // place in creation order
};

}  // namespace engine

#include "platform/engine/GameObject.h"

template <class T>
T* engine::Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
