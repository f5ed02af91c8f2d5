#include "platform/engine/physics/Physics.h"

#include <set>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace engine {

namespace {

Rigidbody* BodyOf(const Collider* c) {
    for (GameObject* g = c->gameObject(); g; g = g->parent()) {
        if (auto* b = g->GetComponent<Rigidbody>()) return b;
    }
    return nullptr;
}

bool Takes(const Collider* c) {
    return c->IsAlive() && c->isActiveAndEnabled();
}

}  // namespace

Physics::Pair Physics::Key(const Pair& p) {
    return p.first < p.second ? p : Pair(p.second, p.first);
}

void Physics::Forget(const Component* c) {
    const auto* col = dynamic_cast<const Collider*>(c);
    if (!col) return;
    lastBounds_.erase(col);
    std::erase_if(touching_, [col](const Pair& p) { return p.first == col || p.second == col; });
}

void Physics::ForgetPaths(const Rigidbody* body) {
    std::erase_if(lastBounds_, [body](const auto& entry) { return BodyOf(entry.first) == body; });
}

void Physics::Step() {
    // Every collider in play, in creation order, so that contacts come in the same order on
    // every run; a body's collider carries the path it swept since the previous step.
    struct Part {
        Collider* collider;
        Rigidbody* body;
        Bounds path;
    };
    std::vector<Part> parts;
    for (Component* c : world_.components()) {
        auto* col = dynamic_cast<Collider*>(c);
        if (!col || !Takes(col)) continue;
        Part part{col, BodyOf(col), {}};
        if (part.body) {
            const Bounds here = col->WorldBounds();
            auto last = lastBounds_.find(col);
            part.path = last == lastBounds_.end() ? here : here.Union(last->second);
        }
        parts.push_back(part);
    }

    std::vector<Pair> now;
    std::set<Pair> nowKeys;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Part& m = parts[i];
        if (!m.body) continue;
        for (std::size_t j = 0; j < parts.size(); ++j) {
            const Part& o = parts[j];
            // A pair of bodies is looked at once, from the one made first.
            if (j == i || o.body == m.body || (o.body && j < i)) continue;
            const bool hit = o.body ? m.path.Overlaps(o.path) : o.collider->Overlaps(m.path);
            if (!hit) continue;
            if (nowKeys.insert(Key({m.collider, o.collider})).second) {
                now.emplace_back(m.collider, o.collider);
            }
            if (!m.body->isKinematic && o.collider->holdsBodies && !o.collider->isTrigger &&
                !m.collider->isTrigger && !o.body) {
                PushOut(m.collider, o.collider->WorldBounds());
            }
        }
    }
    // Only colliders in play keep a last place: one that comes back after a jump (a respawn,
    // a reactivation) starts a fresh path instead of sweeping everything it skipped.
    lastBounds_.clear();
    for (const Part& p : parts) {
        if (p.body) lastBounds_[p.collider] = p.collider->WorldBounds();
    }

    const std::vector<Pair> previous = std::move(touching_);
    touching_ = now;
    std::set<Pair> previousKeys;
    for (const Pair& pair : previous) previousKeys.insert(Key(pair));
    for (const Pair& pair : now) {
        if (!previousKeys.count(Key(pair))) Report(pair.first, pair.second, true);
    }
    for (const Pair& pair : previous) {
        if (!nowKeys.count(Key(pair)) && Takes(pair.first) && Takes(pair.second)) {
            Report(pair.first, pair.second, false);
        }
    }
}

void Physics::PushOut(Collider* body, const Bounds& solid) {
    // Sideways only: walls hold the vehicle on the track, they do not stop it going forward.
    const Bounds b = body->WorldBounds();
    if (!b.Overlaps(solid)) return;
    const float pushLeft = solid.min.x - b.max.x;
    const float pushRight = solid.max.x - b.min.x;
    const float dx = -pushLeft < pushRight ? pushLeft : pushRight;
    Rigidbody* rb = BodyOf(body);
    Transform& t = rb->transform();
    t.SetPosition(t.position() + Vec3(dx, 0, 0));
}

void Physics::Report(Collider* a, Collider* b, bool enter) {
    const bool trigger = a->isTrigger || b->isTrigger;
    auto tell = [&](Collider* self, Collider* other) {
        std::vector<GameObject*> targets{self->gameObject()};
        if (Rigidbody* body = BodyOf(self); body && body->gameObject() != self->gameObject()) {
            targets.push_back(body->gameObject());
        }
        for (GameObject* g : targets) {
            if (!g || !g->IsAlive()) continue;
            auto comps = g->components();
            for (auto& c : comps) {
                if (!c->IsAlive() || !Takes(other)) continue;
                if (trigger) {
                    enter ? c->OnTriggerEnter(*other) : c->OnTriggerExit(*other);
                } else if (enter) {
                    Collision col{other, other->gameObject()};
                    c->OnCollisionEnter(col);
                }
            }
        }
    };
    tell(a, b);
    if (a->IsAlive() && b->IsAlive()) tell(b, a);
}

}  // namespace engine
