/*
 * Runs tweens that move a target's transform, fade or colour its graphic, or feed a number to a
 * callback. Add files each tween in two lists kept side by side, a small Running part and a larger
 * Rest part, and Advance walks them once a frame, calling callbacks as it goes. Tweens made or
 * ungrouped during that walk wait in a second pair of lists that joins the first afterwards.
 * Tweens marked as written when read, if they share one clock exactly, move into a Group, which
 * advances that clock once and writes a member's position only when asked. Handles find their
 * tween by id.
 */
#include "platform/engine/tween/Tweens.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Graphic.h"

namespace engine {

namespace {
// Frame times summed in doubles miss a whole second by far less than this; without it a tween
// could end a frame late.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// The members' targets are let go as they die (the world forgets a target's tweens), so by now
// none is left that could still point at a group.
Tweens::~Tweens() = default;

// Dead tweens still count until DropDead sweeps them, so the number can drop only after a pass.
std::size_t Tweens::count() const {
    std::size_t n = running_.running.size() + begun_.running.size();
    for (const auto& g : groups_) n += g->members.size();
    return n;
}

// The pass number makes this cheap to repeat: a member written in this pass is skipped, and
// AdvanceGroups raises the number whenever it sets a new eased value.
void Tweens::Group::Write(Member& m) {
    if (m.written == pass) return;
    m.target->transform.localPosition = m.start + m.span * eased;
    m.written = pass;
}

void Tweens::Group::Bring(Transform& /*t*/, std::uint32_t slot) {
    Write(members[slot]);
}

// The target gets the current value before its writer is cleared, or it would stay at the last
// place somebody read. The last member then fills the hole, so its transform must be told its new
// slot: with A, B and C, taking out slot 0 leaves C, B and C's slot becomes 0. The group may be
// empty afterwards, and dropping it is left to the caller.
Tweens::Group::Member Tweens::Group::Leave(std::uint32_t slot) {
    Member& m = members[slot];
    if (m.target->IsAlive()) Write(m);
    m.target->transform.SetWriter(nullptr);
    Member out = std::move(m);
    if (slot + 1 != members.size()) {
        m = std::move(members.back());
        m.target->transform.SetWriter(this, slot);
    }
    members.pop_back();
    return out;
}

// A transform's writer need not be a Group, so a target with another kind of writer counts as
// having no group.
Tweens::Group* Tweens::GroupOf(const GameObject* target) {
    Transform::Writer* w = target->transform.writer();
    return w ? dynamic_cast<Group*>(w) : nullptr;
}

// Frees the group, so it must have no members left: a transform still naming it as writer would
// point at freed memory.
void Tweens::DropGroup(Group* g) {
    std::erase_if(groups_, [g](const std::unique_ptr<Group>& p) { return p.get() == g; });
}

// Turns a member back into a tween of its own. The group may be freed here, so the caller must not
// touch it again, and the returned pointers last only until the list next grows or is swept.
std::pair<Tweens::Running*, Tweens::Rest*> Tweens::Ungroup(Group& g, std::uint32_t slot) {
    Group::Member m = g.Leave(slot);
    // Into the list that the pass under way (if any) does not walk: the group has moved it on
    // for this frame already.
    List& list = advancing_ ? begun_ : running_;
    // The clock's copy brings the elapsed time, rounds done, direction and begun flag, so the
    // tween goes on midway and does not read a new start. Only target, start and span were the
    // member's own.
    Running r = g.clock;
    r.target = m.target;
    r.start = m.start;
    r.span = m.span;
    list.running.push_back(r);
    list.rest.push_back(std::move(m.rest));
    if (g.members.empty()) DropGroup(&g);
    return {&list.running.back(), &list.rest.back()};
}

TweenHandle Tweens::Add(GameObject* target, TweenSpec spec) {
    // Tweens on one target write in the order they were made: one left waiting for a read
    // goes back to the running list ahead of the new one.
    if (target && target->IsAlive()) {
        if (Group* g = GroupOf(target)) Ungroup(*g, target->transform.writerSlot());
    }
    // The walk in Advance holds a raw pointer into the running list, so a tween made by a callback
    // must not make that list grow.
    List& list = advancing_ ? begun_ : running_;
    Running& r = list.running.emplace_back();
    r.target = target;
    // A tween stops with its target (the world forgets a target's tweens as it goes), so one
    // without a live target never runs and the pass need not look at the target for it.
    if (!target || !target->IsAlive()) r.dead = someDead_ = true;
    r.duration = spec.duration;
    r.loopCount = spec.loopCount;
    r.ease = spec.ease;
    r.property = spec.property;
    r.loop = spec.loop;
    r.local = spec.local;
    r.realTime = spec.realTime;
    r.reports = static_cast<bool>(spec.onUpdateValue);
    r.writtenWhenRead = spec.writtenWhenRead;
    Classify(r);
    Rest& x = list.rest.emplace_back();
    x.id = nextId_++;
    x.delay = spec.delay;
    x.to = spec.to;
    x.from = spec.from;
    x.relative = spec.relative;
    x.punchVibrato = spec.punchVibrato;
    x.punchElasticity = spec.punchElasticity;
    x.onUpdateValue = std::move(spec.onUpdateValue);
    x.onComplete = std::move(spec.onComplete);
    // The index is only a hint for Find: sweeping and joining the lists move tweens, while the id
    // stays.
    return TweenHandle(*this, x.id, list.rest.size() - 1);
}

// Tries the handle's hint in both lists first, checking the id, and searches only when the tween
// has moved. Both pointers are null when the tween is gone, which makes a handle's setters do
// nothing.
std::pair<Tweens::Running*, Tweens::Rest*> Tweens::Find(TweenId id, std::size_t at) {
    for (List* list : {&running_, &begun_}) {
        if (at < list->rest.size() && list->rest[at].id == id)
            return {&list->running[at], &list->rest[at]};
    }
    for (List* list : {&running_, &begun_}) {
        for (std::size_t i = 0; i < list->rest.size(); ++i) {
            if (list->rest[i].id == id) return {&list->running[i], &list->rest[i]};
        }
    }
    // One in a group is tuned on its own from now on.
    for (const auto& g : groups_) {
        for (std::uint32_t k = 0; k < g->members.size(); ++k) {
            if (g->members[k].rest.id == id) return Ungroup(*g, k);
        }
    }
    return {nullptr, nullptr};
}

// A listed tween is only marked, as a pass may be walking the list; DropDead removes it later. A
// group member can leave at once, since callbacks run only after the groups have advanced.
void Tweens::Cancel(TweenId id) {
    for (List* list : {&running_, &begun_}) {
        for (std::size_t i = 0; i < list->rest.size(); ++i) {
            if (list->rest[i].id == id) list->running[i].dead = someDead_ = true;
        }
    }
    for (const auto& g : groups_) {
        for (std::uint32_t k = 0; k < g->members.size(); ++k) {
            if (g->members[k].rest.id != id) continue;
            g->Leave(k);
            // Dropping the group changes the list this loop walks, so the return must follow
            // directly.
            if (g->members.empty()) DropGroup(g.get());
            return;
        }
    }
}

void Tweens::Cancel(GameObject* target) {
    for (List* list : {&running_, &begun_}) {
        for (Running& r : list->running) {
            if (r.target == target) r.dead = someDead_ = true;
        }
    }
    if (Group* g = target ? GroupOf(target) : nullptr) {
        g->Leave(target->transform.writerSlot());
        if (g->members.empty()) DropGroup(g);
    }
}

// A tween still waiting out its delay counts as tweening. One in a group is in neither list, so
// the target's writer is asked too.
bool Tweens::IsTweening(const GameObject* target) const {
    const auto on = [&](const Running& r) { return !r.dead && r.target == target; };
    return std::any_of(running_.running.begin(), running_.running.end(), on) ||
           std::any_of(begun_.running.begin(), begun_.running.end(), on) ||
           (target && GroupOf(target));
}

// A missing graphic is remembered as well, so a target without one is not searched again until the
// hierarchy changes.
Graphic* Tweens::GraphicOf(const Running& r, Rest& x) {
    // Components come and go only with a new version of the hierarchy: a fade asks its
    // target for the graphic once, not every frame.
    const std::uint64_t version = World::Current().structureVersion();
    if (x.graphicVersion != version) {
        x.graphic = r.target->GetComponent<Graphic>();
        x.graphicVersion = version;
    }
    return x.graphic;
}

Vec3 Tweens::Read(const Running& r, Rest& x) const {
    const Transform& t = r.target->transform;
    switch (r.property) {
        case TweenProperty::Position:
            return r.local ? t.localPosition : t.position();
        case TweenProperty::Scale:
        case TweenProperty::PunchScale:
            return t.localScale;
        case TweenProperty::Rotation:
            return r.local ? t.localEulerAngles() : t.eulerAngles();
        case TweenProperty::Alpha:
            if (auto* g = GraphicOf(r, x)) return Vec3(g->color.a, 0, 0);
            return Vec3(0.0f);
        case TweenProperty::Color:
            if (auto* g = GraphicOf(r, x)) return Vec3(g->color.r, g->color.g, g->color.b);
            return Vec3(0.0f);
        case TweenProperty::Value:
            // A Value tween has nothing on its target to read, so without a given start it begins
            // at 0.
            return x.from.value_or(Vec3(0.0f));
    }
    return Vec3(0.0f);
}

void Tweens::Write(Running& r, Rest& x, const Vec3& v) const {
    Transform& t = r.target->transform;
    switch (r.property) {
        case TweenProperty::Position:
            if (r.local) {
                t.localPosition = v;
            } else {
                t.SetPosition(v);
            }
            break;
        case TweenProperty::Scale:
        case TweenProperty::PunchScale:
            t.localScale = v;
            break;
        case TweenProperty::Rotation:
            if (r.local) {
                t.SetLocalEulerAngles(v);
            } else {
                t.SetEulerAngles(v);
            }
            break;
        case TweenProperty::Alpha:
            if (auto* g = GraphicOf(r, x)) g->color.a = v.x;
            break;
        case TweenProperty::Color:
            if (auto* g = GraphicOf(r, x)) {
                g->color.r = v.x;
                g->color.g = v.y;
                g->color.b = v.z;
            }
            break;
        case TweenProperty::Value:
            break;
    }
    // The callback gets the first component only: x for a position, red for a colour, the number
    // itself for Value.
    if (r.reports) x.onUpdateValue(v.x);
}

void Tweens::Apply(Running& r, Rest& x, float progress) const {
    if (r.property == TweenProperty::PunchScale) {
        // For a punch, the spec's target value is the size of the swing around the start, not a
        // scale to reach; ease, span and direction play no part.
        Write(r, x, r.start + x.to * PunchValue(progress, x.punchVibrato, x.punchElasticity));
        return;
    }
    // The way back runs the same ease curve in reverse: at progress 0.25 it is evaluated at 0.75.
    const float p = r.forward ? progress : 1.0f - progress;
    Write(r, x, r.start + r.span * EaseValue(r.ease, p));
}

// A duration of zero or less ends its round at once, which also keeps the division from meeting
// zero. With a duration of 2, an elapsed 0.5 gives 0.25.
float Tweens::RoundProgress(const Running& r) {
    const bool roundEnds = r.duration <= 0 || r.elapsed + kTimeSlack >= r.duration;
    return roundEnds ? 1.0f : static_cast<float>(r.elapsed / r.duration);
}

// Called once a round has ended; false means the tween is done. A loop count of zero or less runs
// without end, while a count of 3 returns true twice and then false. For PingPong each way counts
// as one, so 2 ends back at the start.
bool Tweens::NextRound(Running& r) {
    r.halvesDone += 1;
    if (r.loop == TweenLoop::None || (r.loopCount > 0 && r.halvesDone >= r.loopCount)) return false;
    // The overshoot goes into the next round: 1.25 elapsed of 1 leaves 0.25. The slack can end a
    // round slightly early, hence the floor at 0. A step longer than several rounds still ends
    // just one per pass.
    r.elapsed = r.duration > 0 ? std::max(0.0, r.elapsed - r.duration) : 0;
    if (r.loop == TweenLoop::PingPong) r.forward = !r.forward;
    return true;
}

// Moves each group's shared clock and works out one eased value for all its members. Positions are
// not written here unless the group ends; they wait for Bring or Leave. No completion callback is
// due at the end, because Gather refuses tweens that have one and setting one later takes the
// tween out of its group.
void Tweens::AdvanceGroups(double scaledStep, double realStep) {
    bool someEnded = false;
    for (const auto& group : groups_) {
        Group& g = *group;
        Running& r = g.clock;
        r.elapsed += r.realTime ? realStep : scaledStep;
        const float progress = RoundProgress(r);
        const float p = r.forward ? progress : 1.0f - progress;
        g.eased = EaseValue(r.ease, p);
        ++g.pass;
        if (progress < 1.0f || NextRound(r)) continue;
        // Done: every member ends where the pass would have put it, and is let go.
        for (Group::Member& m : g.members) {
            g.Write(m);
            m.target->transform.SetWriter(nullptr);
        }
        g.members.clear();
        someEnded = true;
    }
    // Erased after the loop, since erasing inside it would upset the iteration.
    if (someEnded) std::erase_if(groups_, [](const auto& g) { return g->members.empty(); });
}

// Moves tweens that began in this pass into groups. The indexes refer to the running list as the
// pass left it, so this must run before DropDead shifts anything.
void Tweens::Gather(const std::vector<std::size_t>& begunNow, const std::vector<float>& eased) {
    // Only a tween that is its target's one: others on the same target write in turn with it.
    std::vector<const GameObject*> targets;
    for (const List* list : {&running_, &begun_}) {
        for (const Running& r : list->running) {
            if (!r.dead) targets.push_back(r.target);
        }
    }
    std::sort(targets.begin(), targets.end());
    for (std::size_t k = 0; k < begunNow.size(); ++k) {
        const std::size_t i = begunNow[k];
        Running& r = running_.running[i];
        Rest& x = running_.rest[i];
        // Dead is tested first, because a tween that ended or was cancelled in the pass may have
        // no target left to look at.
        if (r.dead || x.onComplete || r.target->transform.writer()) continue;
        const auto [lo, hi] = std::equal_range(targets.begin(), targets.end(), r.target);
        // The sorted list holds a target once per live tween, so a range longer than one means
        // others write to it as well.
        if (hi - lo != 1) continue;
        Group* g = nullptr;
        for (const auto& h : groups_) {
            const Running& c = h->clock;
            // One clock can stand for two tweens only if all of its state agrees to the bit. Two
            // begun in the same frame with equal delay and duration may match; one a frame older
            // has a different elapsed time and needs another group.
            if (SameBits(c.elapsed, r.elapsed) && SameBits(c.duration, r.duration) &&
                c.loopCount == r.loopCount && c.halvesDone == r.halvesDone && c.ease == r.ease &&
                c.loop == r.loop && c.realTime == r.realTime && c.forward == r.forward &&
                SameBits(h->eased, eased[k])) {
                g = h.get();
                break;
            }
        }
        if (!g) {
            g = groups_.emplace_back(std::make_unique<Group>()).get();
            g->clock = r;
            // The clock belongs to no single target; Ungroup fills one in when a member leaves.
            g->clock.target = nullptr;
            g->eased = eased[k];
        }
        // Written in this pass already.
        g->members.push_back({r.target, r.start, r.span, g->pass, std::move(x)});
        r.target->transform.SetWriter(g, static_cast<std::uint32_t>(g->members.size() - 1));
        // The tween lives on as a member. What stays in the list is an emptied entry for DropDead
        // to sweep.
        r.dead = someDead_ = true;
    }
}

void Tweens::Advance() {
    advancing_ = true;
    // The clocks stand still while the pass runs: a callback may change the time scale, which
    // the next frame's step takes up.
    const double scaledStep = time_.deltaTime;
    const double realStep = time_.unscaledDeltaTime;
    // The groups first: a tween taken out of one by a callback of the pass below has been
    // moved on for this frame, and joins the running list after the pass.
    AdvanceGroups(scaledStep, realStep);
    begunNow_.clear();
    begunEased_.clear();
    // Tweens begun by a callback go to their own list, and dead ones are swept after the
    // pass: the running list stays where it is until the pass ends.
    Running* const running = running_.running.data();
    const std::size_t n = running_.running.size();
    for (std::size_t i = 0; i < n; ++i) {
        Running& r = running[i];
        if (r.dead) continue;
        r.elapsed += r.realTime ? realStep : scaledStep;
        bool begunNow = false;
        if (!r.begun) {
            Rest& x = running_.rest[i];
            // During the delay, elapsed counts the waiting time.
            if (r.elapsed + kTimeSlack < x.delay) continue;
            r.begun = begunNow = true;
            // Time past the delay already belongs to the first round: a delay of 0.5 reached at
            // 0.52 starts 0.02 in.
            r.elapsed -= x.delay;
            // The start is read when the delay ends, not when the tween is made, so it begins from
            // wherever the target is by then.
            r.start = x.from.value_or(Read(r, x));
            // From a start of 3 with a target value of 2, a relative tween spans 2 and ends at 5,
            // an absolute one spans -1 and ends at 2.
            r.span = (x.relative ? r.start + x.to : x.to) - r.start;
        }
        const float progress = RoundProgress(r);
        if (r.plain) {
            const float p = r.forward ? progress : 1.0f - progress;
            const float eased = EaseValue(r.ease, p);
            r.target->transform.localPosition = r.start + r.span * eased;
            // Only noted for now: grouping needs to know what else is running on the target once
            // all callbacks are through.
            if (begunNow && r.writtenWhenRead) {
                begunNow_.push_back(i);
                begunEased_.push_back(eased);
            }
        } else {
            Apply(r, running_.rest[i], progress);
        }
        if (progress < 1.0f) continue;
        if (!NextRound(r)) {
            r.dead = true;
            someDead_ = true;
            if (running_.rest[i].onComplete) {
                // The function is copied because the callback may replace its own tween's
                // onComplete through a handle, which would destroy it while it runs. The tween is
                // marked dead first, so it no longer counts as tweening inside the callback.
                auto done = running_.rest[i].onComplete;
                done();
            }
        }
    }
    advancing_ = false;
    if (!begunNow_.empty()) Gather(begunNow_, begunEased_);
    if (someDead_) DropDead();
    // One stopped before it joined goes at the end of the next pass.
    for (const Running& r : begun_.running) someDead_ = someDead_ || r.dead;
    // Tweens made by callbacks get their first time step in the next pass.
    running_.running.insert(running_.running.end(), begun_.running.begin(), begun_.running.end());
    for (Rest& x : begun_.rest) running_.rest.push_back(std::move(x));
    begun_.running.clear();
    begun_.rest.clear();
}

void Tweens::DropDead() {
    // Both lists keep their order and stay side by side.
    someDead_ = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < running_.running.size(); ++i) {
        if (running_.running[i].dead) continue;
        // An entry already in place is not moved onto itself, which could empty its callbacks.
        // With index 1 of four dead, 2 goes to 1 and 3 to 2.
        if (kept != i) {
            running_.running[kept] = running_.running[i];
            running_.rest[kept] = std::move(running_.rest[i]);
        }
        ++kept;
    }
    running_.running.resize(kept);
    running_.rest.resize(kept);
}

TweenHandle& TweenHandle::setEase(Ease e) {
    if (auto [r, x] = tweens_->Find(id_, at_); r) r->ease = e;
    return *this;
}
// Has an effect only until the tween has begun, as the delay is not looked at afterwards; the same
// goes for setFrom.
TweenHandle& TweenHandle::setDelay(float d) {
    if (auto [r, x] = tweens_->Find(id_, at_); x) x->delay = d;
    return *this;
}
TweenHandle& TweenHandle::setFrom(const Vec3& v) {
    if (auto [r, x] = tweens_->Find(id_, at_); x) x->from = v;
    return *this;
}
TweenHandle& TweenHandle::setLoopPingPong(int halves) {
    if (auto [r, x] = tweens_->Find(id_, at_); r) {
        r->loop = TweenLoop::PingPong;
        r->loopCount = halves;
    }
    return *this;
}
TweenHandle& TweenHandle::setLoop(int rounds) {
    if (auto [r, x] = tweens_->Find(id_, at_); r) {
        r->loop = TweenLoop::Loop;
        r->loopCount = rounds;
    }
    return *this;
}
TweenHandle& TweenHandle::setWorld() {
    if (auto [r, x] = tweens_->Find(id_, at_); r) {
        r->local = false;
        // The space has changed, so whether the tween may take the plain path is worked out again.
        Tweens::Classify(*r);
    }
    return *this;
}
TweenHandle& TweenHandle::setIgnoreTimeScale(bool realTime) {
    if (auto [r, x] = tweens_->Find(id_, at_); r) r->realTime = realTime;
    return *this;
}
TweenHandle& TweenHandle::setOnComplete(std::function<void()> f) {
    if (auto [r, x] = tweens_->Find(id_, at_); x) x->onComplete = std::move(f);
    return *this;
}
TweenHandle& TweenHandle::setWrittenWhenRead() {
    if (auto [r, x] = tweens_->Find(id_, at_); r) r->writtenWhenRead = true;
    return *this;
}
TweenHandle& TweenHandle::setOnUpdate(std::function<void(float)> f) {
    if (auto [r, x] = tweens_->Find(id_, at_); x) {
        // Must be read before f is moved from below.
        r->reports = static_cast<bool>(f);
        Tweens::Classify(*r);
        x->onUpdateValue = std::move(f);
    }
    return *this;
}

namespace {
TweenHandle Make(GameObject* g, TweenProperty p, const Vec3& to, float time) {
    TweenSpec s;
    s.property = p;
    s.to = to;
    s.duration = time;
    return World::Current().tweens().Add(g, std::move(s));
}
}  // namespace

TweenHandle Tweens::Move(GameObject* g, const Vec3& to, float time) {
    return Make(g, TweenProperty::Position, to, time).setWorld();
}
TweenHandle Tweens::MoveLocal(GameObject* g, const Vec3& to, float time) {
    return Make(g, TweenProperty::Position, to, time);
}
TweenHandle Tweens::MoveLocalX(GameObject* g, float to, float time) {
    // A group may still hold back this frame's position, so it is settled before y and z are read.
    // Those are fixed now, not when the delay ends: a target that drifts in y meanwhile is brought
    // back. Unlike MoveLocal, this needs a target that is not null.
    g->transform.Settle();
    const Vec3 p = g->transform.localPosition;
    return Make(g, TweenProperty::Position, Vec3(to, p.y, p.z), time);
}
TweenHandle Tweens::MoveLocalY(GameObject* g, float to, float time) {
    g->transform.Settle();
    const Vec3 p = g->transform.localPosition;
    return Make(g, TweenProperty::Position, Vec3(p.x, to, p.z), time);
}
TweenHandle Tweens::Scale(GameObject* g, const Vec3& to, float time) {
    return Make(g, TweenProperty::Scale, to, time);
}
TweenHandle Tweens::RotateLocal(GameObject* g, const Vec3& to, float time) {
    return Make(g, TweenProperty::Rotation, to, time);
}
TweenHandle Tweens::Alpha(GameObject* g, float to, float time) {
    return Make(g, TweenProperty::Alpha, Vec3(to, 0, 0), time);
}
TweenHandle Tweens::Color(GameObject* g, const engine::Color& to, float time) {
    return Make(g, TweenProperty::Color, Vec3(to.r, to.g, to.b), time);
}
// The target is not changed, but it must be alive: the tween ends with it, and without one it
// never runs.
TweenHandle Tweens::Value(GameObject* g, float from, float to, float time,
                          std::function<void(float)> onUpdate) {
    return Make(g, TweenProperty::Value, Vec3(to, 0, 0), time)
        .setFrom(Vec3(from, 0, 0))
        .setOnUpdate(std::move(onUpdate));
}
TweenHandle Tweens::PunchScale(GameObject* g, const Vec3& punch, float time, int vibrato,
                               float elasticity) {
    TweenSpec s;
    s.property = TweenProperty::PunchScale;
    s.to = punch;
    s.duration = time;
    s.punchVibrato = vibrato;
    s.punchElasticity = elasticity;
    return World::Current().tweens().Add(g, std::move(s));
}

}  // namespace engine
