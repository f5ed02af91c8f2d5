#include "platform/engine/Component.h"

#include "platform/engine/World.h"

namespace engine {

Transform& Component::transform() const {
    return gameObject_->transform;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    World::Current().EnableChanged(this, enabled);
}

void Component::AddInvoke(std::string key, float delay, float rate, std::function<void()> call) {
    // A gone component is still reachable through a reference's last values; it runs nothing.
    if (!IsAlive()) return;
    World::Current().scheduler().AddInvoke(this, std::move(key), delay, rate, std::move(call));
}

void Component::CancelInvokeKey(const std::string* key) {
    World::Current().scheduler().CancelInvoke(this, key);
}

bool Component::IsInvokingKey(const std::string* key) const {
    return World::Current().scheduler().IsInvoking(this, key);
}

RoutineId Component::StartCoroutine(Routine routine) {
    // An inactive object cannot run routines; a disabled component on an active one can.
    if (!IsAlive() || !gameObject_ || !gameObject_->activeInHierarchy()) return 0;
    return World::Current().scheduler().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) {
    World::Current().scheduler().Stop(id);
}

void Component::StopAllCoroutines() {
    World::Current().scheduler().StopRoutinesOf(this);
}

}  // namespace engine
