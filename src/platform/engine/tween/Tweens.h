#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Easing.h"
#include "platform/engine/Math.h"

namespace engine {

class GameObject;
struct TimeState;

enum class TweenLoop { None, Loop, PingPong };

// What a tween drives.
enum class TweenProperty {
    Position,    // local or world position
    Scale,       // local scale
    Rotation,    // local or world Euler angles
    Alpha,       // alpha of the object's UI graphic (x of the values)
    Color,       // colour of the object's UI graphic (xyz = rgb, alpha kept)
    Value,       // a number handed to the update callback (x of the values)
    PunchScale,  // a decaying shake of the scale around its value at the start
};

struct TweenSpec {
    TweenProperty property = TweenProperty::Position;
    Vec3 to{0.0f};
    std::optional<Vec3> from;  // else the current value when the tween begins
    bool relative = false;     // `to` is added to the start value
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::Linear;
    TweenLoop loop = TweenLoop::None;
    int loopCount = -1;  // halves (ping-pong) or rounds (loop); -1 forever
    bool local = true;
    bool realTime = false;
    int punchVibrato = 1;
    float punchElasticity = 1;
    std::function<void(float)> onUpdateValue;
    std::function<void()> onComplete;
};

using TweenId = std::uint64_t;

// A handle to tune a tween after creation, in the fluent style the components use.
class TweenHandle {
  public:
    TweenHandle(TweenSpec* spec, TweenId id) : spec_(spec), id_(id) {}
    TweenHandle& setEase(Ease e) {
        spec_->ease = e;
        return *this;
    }
    TweenHandle& setDelay(float d) {
        spec_->delay = d;
        return *this;
    }
    TweenHandle& setFrom(const Vec3& v) {
        spec_->from = v;
        return *this;
    }
    TweenHandle& setLoopPingPong(int halves = -1) {
        spec_->loop = TweenLoop::PingPong;
        spec_->loopCount = halves;
        return *this;
    }
    TweenHandle& setLoop(int rounds = -1) {
        spec_->loop = TweenLoop::Loop;
        spec_->loopCount = rounds;
        return *this;
    }
    TweenHandle& setWorld() {
        spec_->local = false;
        return *this;
    }
    TweenHandle& setIgnoreTimeScale(bool realTime = true) {
        spec_->realTime = realTime;
        return *this;
    }
    TweenHandle& setOnComplete(std::function<void()> f) {
        spec_->onComplete = std::move(f);
        return *this;
    }
    TweenHandle& setOnUpdate(std::function<void(float)> f) {
        spec_->onUpdateValue = std::move(f);
        return *this;
    }
    TweenId id() const { return id_; }

  private:
    TweenSpec* spec_;
    TweenId id_;
};

// Every running tween. Advanced once a frame after LateUpdate; a tween dies with its target.
class Tweens {
  public:
    explicit Tweens(const TimeState& time) : time_(time) {}
    ~Tweens();

    TweenHandle Add(GameObject* target, TweenSpec spec);
    void Cancel(TweenId id);
    // Stops every tween of the object where it is.
    void Cancel(GameObject* target);
    bool IsTweening(const GameObject* target) const;
    void ForgetTarget(const GameObject* target) { Cancel(const_cast<GameObject*>(target)); }
    void Advance();
    std::size_t count() const { return running_.size() + begun_.size(); }

    // Shorthands for the common tweens of the game's components.
    static TweenHandle Move(GameObject* g, const Vec3& to, float time);  // world
    static TweenHandle MoveLocal(GameObject* g, const Vec3& to, float time);
    static TweenHandle MoveLocalX(GameObject* g, float to, float time);
    static TweenHandle MoveLocalY(GameObject* g, float to, float time);
    static TweenHandle Scale(GameObject* g, const Vec3& to, float time);
    static TweenHandle RotateLocal(GameObject* g, const Vec3& toDegrees, float time);
    static TweenHandle Alpha(GameObject* g, float to, float time);
    static TweenHandle Color(GameObject* g, const engine::Color& to, float time);
    static TweenHandle Value(GameObject* g, float from, float to, float time,
                             std::function<void(float)> onUpdate);
    static TweenHandle PunchScale(GameObject* g, const Vec3& punch, float time, int vibrato,
                                  float elasticity);

  private:
    struct Running {
        TweenId id;
        GameObject* target;
        std::unique_ptr<TweenSpec> spec;
        double elapsed = 0;  // seconds into the delay, then into the current round
        bool begun = false;
        bool forward = true;
        int halvesDone = 0;
        Vec3 start{0.0f};
        Vec3 end{0.0f};
        bool dead = false;
    };

    Vec3 Read(const Running& r) const;
    void Write(Running& r, const Vec3& v) const;
    void Apply(Running& r, float progress) const;

    const TimeState& time_;
    std::vector<Running> running_;
    // Tweens begun from a callback while the others advance: they join after the pass, so
    // that the pass never moves the tween it is working on.
    std::vector<Running> begun_;
    bool advancing_ = false;
    TweenId nextId_ = 1;
};

}  // namespace engine
