#include "platform/engine/physics/Physics.h"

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

bool Takes(const Collider* c) { return c->IsAlive() && c->isActiveAndEnabled(); }

}  // namespace

void Physics::Forget(const Component* c) {
    const auto* col = dynamic_cast<const Collider*>(c);
    if (!col) return;
    lastBounds_.erase(col);
    std::erase_if(touching_, [col](const auto& p) { return p.first == col || p.second == col; });
}

void Physics::Step() {
    std::vector<Collider*> moving;
    std::vector<Collider*> all;
    for (Component* c : world_.components()) {
        auto* col = dynamic_cast<Collider*>(c);
        if (!col || !Takes(col)) continue;
        all.push_back(col);
        if (BodyOf(col)) moving.push_back(col);
    }

    std::set<std::pair<Collider*, Collider*>> now;
    std::map<const Collider*, Bounds> swept;
    for (Collider* m : moving) {
        const Bounds here = m->WorldBounds();
        auto last = lastBounds_.find(m);
        swept[m] = last == lastBounds_.end() ? here : here.Union(last->second);
    }
    for (Collider* m : moving) {
        const Bounds& path = swept[m];
        Rigidbody* mb = BodyOf(m);
        for (Collider* o : all) {
            if (o == m || BodyOf(o) == mb) continue;
            const bool otherMoves = swept.count(o) != 0;
            // A pair of bodies is looked at once, from the side that sorts first.
            if (otherMoves && o < m) continue;
            const bool hit = otherMoves ? path.Overlaps(swept[o]) : o->Overlaps(path);
            if (!hit) continue;
            now.insert(m < o ? std::make_pair(m, o) : std::make_pair(o, m));
            if (!mb->isKinematic && !o->isTrigger && !m->isTrigger && !otherMoves) {
                PushOut(m, o->WorldBounds());
            }
        }
    }
    for (Collider* m : moving) lastBounds_[m] = m->WorldBounds();

    const auto previous = touching_;
    touching_ = now;
    for (const auto& pair : now) {
        if (!previous.count(pair)) Report(pair.first, pair.second, true);
    }
    for (const auto& pair : previous) {
        if (!now.count(pair) && Takes(pair.first) && Takes(pair.second)) {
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
