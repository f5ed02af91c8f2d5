#include "platform/engine/physics/Physics.h"

#include <algorithm>
#include <set>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace engine {

namespace {

Rigidbody* FindBody(const Collider* c) {
    for (GameObject* g = c->gameObject(); g; g = g->parent()) {
        if (auto* b = g->GetComponent<Rigidbody>()) return b;
    }
    return nullptr;
}

bool Takes(const Collider* c) {
    return c->IsAlive() && c->isActiveAndEnabled();
}

}  // namespace

Rigidbody* Physics::BodyOf(Collider* c) const {
    const std::uint64_t version = world_.structureVersion();
    if (c->bodyVersion_ != version) {
        c->body_ = FindBody(c);
        c->bodyVersion_ = version;
    }
    return c->body_;
}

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
    std::erase_if(lastBounds_, [body](const auto& entry) { return FindBody(entry.first) == body; });
}

void Physics::IndexStatics() {
    // Colliders without a body hardly move (a bobbing coin, a gate leaf): a step only looks at
    // those the index puts near a body, and the index is made again when the hierarchy changes
    // and twice a second, so a slow mover is never far from where it is filed.
    statics_.clear();
    longStatics_.clear();
    const auto& all = world_.colliders();
    for (std::size_t i = 0; i < all.size(); ++i) {
        Collider* c = all[i];
        if (!c->IsAlive() || !c->gameObject() || BodyOf(c)) continue;
        const Bounds b = c->WorldBounds();
        const Filed f{b.min.z, b.max.z, i, c};
        (b.max.z - b.min.z > kLongCollider ? longStatics_ : statics_).push_back(f);
    }
    std::sort(statics_.begin(), statics_.end(), [](const Filed& a, const Filed& b) { return a.z0 < b.z0; });
    indexVersion_ = world_.structureVersion();
    stepsSinceIndex_ = 0;
}

void Physics::Step() {
    if (indexVersion_ != world_.structureVersion() || ++stepsSinceIndex_ >= kReindexSteps) IndexStatics();

    // The colliders in play near a body, in creation order, so that contacts come in the same
    // order on every run; a body's collider carries the path it swept since the previous step.
    struct Part {
        std::size_t order;
        Collider* collider;
        Rigidbody* body;
        Bounds path;
    };
    std::vector<Part> parts;
    const auto& all = world_.colliders();
    for (std::size_t i = 0; i < all.size(); ++i) {
        Collider* col = all[i];
        Rigidbody* body = BodyOf(col);
        if (!body || !Takes(col)) continue;
        const Bounds here = col->WorldBounds();
        auto last = lastBounds_.find(col);
        parts.push_back(Part{i, col, body, last == lastBounds_.end() ? here : here.Union(last->second)});
    }
    const std::size_t moving = parts.size();
    std::vector<const Filed*> near;
    for (std::size_t k = 0; k < moving; ++k) {
        const float z0 = parts[k].path.min.z - kIndexSlack, z1 = parts[k].path.max.z + kIndexSlack;
        auto it = std::lower_bound(statics_.begin(), statics_.end(), z0 - kLongCollider,
                                   [](const Filed& f, float z) { return f.z0 < z; });
        for (; it != statics_.end() && it->z0 <= z1; ++it) {
            if (it->z1 >= z0) near.push_back(&*it);
        }
    }
    for (const Filed& f : longStatics_) near.push_back(&f);
    std::sort(near.begin(), near.end(), [](const Filed* a, const Filed* b) { return a->order < b->order; });
    near.erase(std::unique(near.begin(), near.end()), near.end());
    for (const Filed* f : near) {
        if (Takes(f->collider)) parts.push_back(Part{f->order, f->collider, nullptr, {}});
    }
    std::sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.order < b.order; });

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
