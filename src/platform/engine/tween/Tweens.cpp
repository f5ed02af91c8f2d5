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

Tweens::~Tweens() = default;

TweenHandle Tweens::Add(GameObject* target, TweenSpec spec) {
    Running& r = (advancing_ ? begun_ : running_).emplace_back();
    r.id = nextId_++;
    r.target = target;
    r.spec = std::make_unique<TweenSpec>(std::move(spec));
    return TweenHandle(r.spec.get(), r.id);
}

void Tweens::Cancel(TweenId id) {
    for (auto* list : {&running_, &begun_}) {
        for (Running& r : *list) {
            if (r.id == id) r.dead = true;
        }
    }
}

void Tweens::Cancel(GameObject* target) {
    for (auto* list : {&running_, &begun_}) {
        for (Running& r : *list) {
            if (r.target == target) r.dead = true;
        }
    }
}

bool Tweens::IsTweening(const GameObject* target) const {
    const auto on = [&](const Running& r) { return !r.dead && r.target == target; };
    return std::any_of(running_.begin(), running_.end(), on) ||
           std::any_of(begun_.begin(), begun_.end(), on);
}

Vec3 Tweens::Read(const Running& r) const {
    const Transform& t = r.target->transform;
    const TweenSpec& s = *r.spec;
    switch (s.property) {
        case TweenProperty::Position:
            return s.local ? t.localPosition : t.position();
        case TweenProperty::Scale:
        case TweenProperty::PunchScale:
            return t.localScale;
        case TweenProperty::Rotation:
            return s.local ? t.localEulerAngles() : t.eulerAngles();
        case TweenProperty::Alpha:
            if (auto* g = r.target->GetComponent<Graphic>()) return Vec3(g->color.a, 0, 0);
            return Vec3(0.0f);
        case TweenProperty::Color:
            if (auto* g = r.target->GetComponent<Graphic>())
                return Vec3(g->color.r, g->color.g, g->color.b);
            return Vec3(0.0f);
        case TweenProperty::Value:
            return s.from.value_or(Vec3(0.0f));
    }
    return Vec3(0.0f);
}

void Tweens::Write(Running& r, const Vec3& v) const {
    Transform& t = r.target->transform;
    const TweenSpec& s = *r.spec;
    switch (s.property) {
        case TweenProperty::Position:
            if (s.local) {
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
            if (s.local) {
                t.SetLocalEulerAngles(v);
            } else {
                t.SetEulerAngles(v);
            }
            break;
        case TweenProperty::Alpha:
            if (auto* g = r.target->GetComponent<Graphic>()) g->color.a = v.x;
            break;
        case TweenProperty::Color:
            if (auto* g = r.target->GetComponent<Graphic>()) {
                g->color.r = v.x;
                g->color.g = v.y;
                g->color.b = v.z;
            }
            break;
        case TweenProperty::Value:
            break;
    }
    if (s.onUpdateValue) s.onUpdateValue(v.x);
}

void Tweens::Apply(Running& r, float progress) const {
    const TweenSpec& s = *r.spec;
    if (s.property == TweenProperty::PunchScale) {
        Write(r, r.start + s.to * PunchValue(progress, s.punchVibrato, s.punchElasticity));
        return;
    }
    const float p = r.forward ? progress : 1.0f - progress;
    Write(r, r.start + (r.end - r.start) * EaseValue(s.ease, p));
}

void Tweens::Advance() {
    advancing_ = true;
    for (Running& r : running_) {
        if (r.dead) continue;
        if (!r.target || !r.target->IsAlive()) {
            r.dead = true;
            continue;
        }
        TweenSpec& s = *r.spec;
        r.elapsed += s.realTime ? time_.unscaledDeltaTime : time_.deltaTime;
        if (!r.begun) {
            if (r.elapsed + kTimeSlack < s.delay) continue;
            r.begun = true;
            r.elapsed -= s.delay;
            r.start = s.from.value_or(Read(r));
            r.end = s.relative ? r.start + s.to : s.to;
        }
        const bool roundEnds = s.duration <= 0 || r.elapsed + kTimeSlack >= s.duration;
        const float progress = roundEnds ? 1.0f : static_cast<float>(r.elapsed / s.duration);
        Apply(r, progress);
        if (progress < 1.0f) continue;
        r.halvesDone += 1;
        const bool finished =
            s.loop == TweenLoop::None || (s.loopCount > 0 && r.halvesDone >= s.loopCount);
        if (finished) {
            r.dead = true;
            if (s.onComplete) {
                auto done = s.onComplete;
                done();
            }
            continue;
        }
        r.elapsed = s.duration > 0 ? std::max(0.0, r.elapsed - s.duration) : 0;
        if (s.loop == TweenLoop::PingPong) r.forward = !r.forward;
    }
    advancing_ = false;
    std::erase_if(running_, [](const Running& r) { return r.dead; });
    for (Running& r : begun_) running_.push_back(std::move(r));
    begun_.clear();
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
    const Vec3 p = g->transform.localPosition;
    return Make(g, TweenProperty::Position, Vec3(to, p.y, p.z), time);
}
TweenHandle Tweens::MoveLocalY(GameObject* g, float to, float time) {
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
