#include "platform/engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace engine {

namespace {

bool Takes(const Collider* c) {
    return c->IsAlive() && c->isActiveAndEnabled();
}

}  // namespace

Rigidbody* Physics::FindBody(const Collider* c) {
    // The first live body of the nearest object up the parents that has one.
    for (GameObject* g = c->gameObject(); g; g = g->parent()) {
        for (const auto& part : g->components()) {
            if (part->isBody_ && part->IsAlive()) return static_cast<Rigidbody*>(part.get());
        }
    }
    return nullptr;
}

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

namespace {

// Adds a key to a sorted list; false if it was there already.
bool InsertKey(std::vector<std::pair<Collider*, Collider*>>& keys,
               const std::pair<Collider*, Collider*>& key) {
    const auto at = std::lower_bound(keys.begin(), keys.end(), key);
    if (at != keys.end() && *at == key) return false;
    keys.insert(at, key);
    return true;
}

bool HasKey(const std::vector<std::pair<Collider*, Collider*>>& keys,
            const std::pair<Collider*, Collider*>& key) {
    return std::binary_search(keys.begin(), keys.end(), key);
}

}  // namespace

void Physics::Forget(const Component* c) {
    const auto* col = dynamic_cast<const Collider*>(c);
    if (!col) return;
    std::erase_if(lastBounds_, [col](const auto& entry) { return entry.first == col; });
    std::erase_if(touching_, [col](const Pair& p) { return p.first == col || p.second == col; });
}

void Physics::ForgetPaths(const Rigidbody* body) {
    std::erase_if(lastBounds_, [body](const auto& entry) { return FindBody(entry.first) == body; });
}

void Physics::IndexStatics() {
    // Colliders without a body hardly move (a bobbing coin, a gate leaf): a step only looks at
    // those the index puts near a body. Which colliders have a body can only change with the
    // hierarchy, so they are listed here too.
    filed_.clear();
    longStatics_.clear();
    moving_.clear();
    const auto& all = world_.colliders();
    for (std::size_t i = 0; i < all.size(); ++i) {
        Collider* c = all[i];
        if (!c->IsAlive() || !c->gameObject()) continue;
        if (BodyOf(c)) {
            moving_.push_back(Filed{0, 0, i, c});
            continue;
        }
        const Bounds b = c->WorldBounds();
        const Filed f{b.min.z, b.max.z, i, c};
        (b.max.z - b.min.z > kLongCollider ? longStatics_ : filed_).push_back(f);
    }
    byZ_.resize(filed_.size());
    for (std::uint32_t id = 0; id < byZ_.size(); ++id) byZ_[id] = id;
    std::sort(byZ_.begin(), byZ_.end(),
              [this](std::uint32_t a, std::uint32_t b) { return filed_[a].z0 < filed_[b].z0; });
    rank_.resize(filed_.size());
    for (std::uint32_t r = 0; r < byZ_.size(); ++r) rank_[byZ_[r]] = r;
    indexVersion_ = world_.structureVersion();
    indexed_ = false;
}

void Physics::KeepIndex(std::size_t bodies) {
    ++step_;
    if (indexed_) {
        due_.TakeDue(step_, [&](std::uint32_t id) {
            Refile(id, bodies);
            return indexed_;  // one grew too long to be filed: all were filed again
        });
        if (indexed_) return;
    }
    due_.Reset(filed_.size());
    for (std::uint32_t id = 0; id < filed_.size(); ++id) Plan(id, bodies);
    indexed_ = true;
}

void Physics::Refile(std::uint32_t id, std::size_t bodies) {
    Filed& f = filed_[id];
    const Bounds b = f.collider->WorldBounds();
    if (b.max.z - b.min.z > kLongCollider) {
        IndexStatics();
        return;
    }
    f.z1 = b.max.z;
    if (f.z0 != b.min.z) {
        f.z0 = b.min.z;
        std::uint32_t r = rank_[id];
        const auto swapDown = [this](std::uint32_t at) {
            std::swap(byZ_[at], byZ_[at - 1]);
            rank_[byZ_[at]] = at;
            rank_[byZ_[at - 1]] = at - 1;
        };
        while (r > 0 && filed_[byZ_[r - 1]].z0 > f.z0) swapDown(r--);
        while (r + 1 < byZ_.size() && filed_[byZ_[r + 1]].z0 < f.z0) swapDown(++r);
    }
    Plan(id, bodies);
}

void Physics::Plan(std::uint32_t id, std::size_t bodies) {
    // One near a body is looked at again in kReindexSteps steps, as the slack allows; one
    // farther in as many steps as it takes the nearest body and it to close the gap between
    // them, each going as fast as it may.
    const Filed& f = filed_[id];
    float steps = std::numeric_limits<float>::infinity();
    // A place that is not a number is not far from anything.
    bool known = !std::isnan(f.z0) && !std::isnan(f.z1);
    for (std::size_t k = 0; k < bodies; ++k) {
        const Bounds& path = bodies_[k].path;
        const float gap = std::max(path.min.z - f.z1, f.z0 - path.max.z);
        known = known && !std::isnan(path.min.z) && !std::isnan(path.max.z);
        steps = std::min(steps, (gap - 1) / (reach_[k] + kIndexSlack / kReindexSteps));
    }
    std::uint32_t wait = kReindexSteps;
    if (known && steps > static_cast<float>(wait))
        wait = steps >= kPlanSteps - 1 ? kPlanSteps - 1 : static_cast<std::uint32_t>(steps);
    due_.Put(id, step_ + wait);
}

void Physics::Step() {
    // Filing, gathering and finding overlaps only look: nothing moves until a body is pushed
    // out, and when none is, the bodies end the step where the gathering found them.
    std::optional<Transform::Steady> steady(std::in_place);
    if (indexVersion_ != world_.structureVersion()) {
        IndexStatics();
        tracks_.assign(moving_.size(), Track{});
    }
    GatherParts();
    FindOverlaps(steady);
    RememberPaths();
    steady.reset();
    ReportChanges();
}

void Physics::GatherParts() {
    // The colliders in play near a body, in creation order, so that contacts come in the same
    // order on every run.
    std::vector<Part>& bodies = bodies_;
    bodies.clear();
    reach_.clear();
    bool jumped = false;
    for (std::size_t b = 0; b < moving_.size(); ++b) {
        Collider* col = moving_[b].collider;
        Track& track = tracks_[b];
        if (!Takes(col)) {
            track.inPlay = false;
            continue;
        }
        const Bounds here = col->WorldBounds();
        const auto last = std::find_if(lastBounds_.begin(), lastBounds_.end(),
                                       [col](const auto& entry) { return entry.first == col; });
        const Bounds path = last == lastBounds_.end() ? here : here.Union(last->second);
        bodies.push_back(Part{moving_[b].order, col, BodyOf(col), path, here});
        // A body that comes into play or goes farther than its reach may be near colliders
        // that were planned to be looked at later.
        const auto within = [&](float reach) {
            return path.min.z >= track.z0 - reach && path.max.z <= track.z1 + reach;
        };
        if (!track.inPlay || !within(track.reach)) {
            jumped = true;
            track.reach = kBodyStep;
            track.slowSteps = 0;
        } else if (!within(kSlowBodyStep)) {
            track.slowSteps = 0;
        } else if (++track.slowSteps >= kSlowSteps) {
            track.reach = kSlowBodyStep;
        }
        track.z0 = path.min.z;
        track.z1 = path.max.z;
        track.inPlay = true;
        reach_.push_back(track.reach);
    }
    if (jumped && indexed_) IndexStatics();
    KeepIndex(bodies.size());
    std::vector<const Filed*>& near = near_;
    near.clear();
    const auto z0Below = [this](std::uint32_t id, float z) { return filed_[id].z0 < z; };
    for (const Part& body : bodies) {
        const float z0 = body.path.min.z - kIndexSlack, z1 = body.path.max.z + kIndexSlack;
        auto it = std::lower_bound(byZ_.begin(), byZ_.end(), z0 - kLongCollider, z0Below);
        for (; it != byZ_.end() && filed_[*it].z0 <= z1; ++it) {
            if (filed_[*it].z1 >= z0) near.push_back(&filed_[*it]);
        }
    }
    const auto byOrder = [](const Filed* a, const Filed* b) { return a->order < b->order; };
    std::sort(near.begin(), near.end(), byOrder);
    near.erase(std::unique(near.begin(), near.end()), near.end());
    // Nothing moves a collider without a body during the step's look at overlaps: its box is
    // taken once here, not again for each body it is tried against. The long ones were filed
    // in creation order, so they are merged in rather than sorted again with the others, and
    // the bodies, in creation order too, go in among them.
    std::vector<Part>& parts = parts_;
    parts.clear();
    std::size_t b = 0, w = 0, l = 0;
    while (w < near.size() || l < longStatics_.size()) {
        const bool fromNear =
            l == longStatics_.size() || (w < near.size() && near[w]->order < longStatics_[l].order);
        const Filed* f = fromNear ? near[w++] : &longStatics_[l++];
        if (!Takes(f->collider)) continue;
        while (b < bodies.size() && bodies[b].order < f->order) parts.push_back(bodies[b++]);
        parts.push_back(Part{f->order, f->collider, nullptr, f->collider->WorldBounds(), {}});
    }
    parts.insert(parts.end(), bodies.begin() + static_cast<std::ptrdiff_t>(b), bodies.end());
}

void Physics::FindOverlaps(std::optional<Transform::Steady>& steady) {
    const std::vector<Part>& parts = parts_;
    std::vector<Pair>& now = now_;
    std::vector<Pair>& nowKeys = keys_;
    now.clear();
    nowKeys.clear();
    pushed_ = false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Part& m = parts[i];
        if (!m.body) continue;
        for (std::size_t j = 0; j < parts.size(); ++j) {
            const Part& o = parts[j];
            // Most of the parts are near another body, well apart along the track; a unit
            // more than the boxes keeps a sphere's own test, worked out about its centre,
            // out of the question.
            if (o.path.min.z > m.path.max.z + 1 || o.path.max.z < m.path.min.z - 1) continue;
            // A pair of bodies is looked at once, from the one made first.
            if (j == i || o.body == m.body || (o.body && j < i)) continue;
            const bool hit =
                o.body ? m.path.Overlaps(o.path) : o.collider->OverlapsAt(o.path, m.path);
            if (!hit) continue;
            if (InsertKey(nowKeys, Key({m.collider, o.collider})))
                now.emplace_back(m.collider, o.collider);
            if (!m.body->isKinematic && o.collider->holdsBodies && !o.collider->isTrigger &&
                !m.collider->isTrigger && !o.body) {
                steady.reset();
                pushed_ = true;
                PushOut(m.collider, o.path);
            }
        }
    }
}

void Physics::RememberPaths() {
    // Only colliders in play keep a last place: one that comes back after a jump (a respawn,
    // a reactivation) starts a fresh path instead of sweeping everything it skipped.
    // Unless a body was pushed out, each ends where the gathering found it.
    lastBounds_.clear();
    for (const Part& p : parts_) {
        if (p.body)
            lastBounds_.emplace_back(p.collider, pushed_ ? p.collider->WorldBounds() : p.here);
    }
}

void Physics::ReportChanges() {
    // The lists are kept between steps, so that a step takes nothing from the heap.
    std::vector<Pair>& previous = previous_;
    previous.swap(touching_);
    touching_.assign(now_.begin(), now_.end());
    std::vector<Pair>& previousKeys = previousKeys_;
    previousKeys.clear();
    for (const Pair& pair : previous) previousKeys.push_back(Key(pair));
    std::sort(previousKeys.begin(), previousKeys.end());
    for (const Pair& pair : now_) {
        if (!HasKey(previousKeys, Key(pair))) Report(pair.first, pair.second, true);
    }
    for (const Pair& pair : previous) {
        if (!HasKey(keys_, Key(pair)) && Takes(pair.first) && Takes(pair.second)) {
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
