#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/Easing.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

namespace engine {

class GameObject;
class Graphic;
struct TimeState;

enum class TweenLoop : std::uint8_t { None, Loop, PingPong };

// What a tween drives.
enum class TweenProperty : std::uint8_t {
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
    // The game's word that nothing but this tween moves the target and that nothing reads its
    // local position except through its transform (or after Transform::Settle): the tween may
    // then leave the target where it is until it is read. Only for a local move with no
    // callbacks.
    bool writtenWhenRead = false;
    int punchVibrato = 1;
    float punchElasticity = 1;
    std::function<void(float)> onUpdateValue;
    std::function<void()> onComplete;
};

using TweenId = std::uint64_t;

class Tweens;

// A handle to tune a tween after creation, in the fluent style the components use.
class TweenHandle {
  public:
    TweenHandle(Tweens& tweens, TweenId id, std::size_t at) : tweens_(&tweens), id_(id), at_(at) {}
    TweenHandle& setEase(Ease e);
    TweenHandle& setDelay(float d);
    TweenHandle& setFrom(const Vec3& v);
    TweenHandle& setLoopPingPong(int halves = -1);
    TweenHandle& setLoop(int rounds = -1);
    TweenHandle& setWorld();
    TweenHandle& setIgnoreTimeScale(bool realTime = true);
    TweenHandle& setOnComplete(std::function<void()> f);
    TweenHandle& setOnUpdate(std::function<void(float)> f);
    // See TweenSpec::writtenWhenRead.
    TweenHandle& setWrittenWhenRead();
    TweenId id() const { return id_; }

  private:
    Tweens* tweens_;
    TweenId id_;
    std::size_t at_;  // where the tween was put, which it keeps until the end of a pass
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
    std::size_t count() const;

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
    friend class TweenHandle;

    // What a pass reads of every tween in every frame, in one cache line: a pass over many
    // (the coins' bobbing) walks one array and reaches for nothing else but the targets.
    struct alignas(64) Running {
        GameObject* target = nullptr;
        double elapsed = 0;  // seconds into the delay, then into the current round
        float duration = 0;
        int loopCount = -1;
        int halvesDone = 0;
        Vec3 start{0.0f};
        Vec3 span{0.0f};  // end minus start
        Ease ease = Ease::Linear;
        TweenProperty property = TweenProperty::Position;
        TweenLoop loop = TweenLoop::None;
        bool local = true;
        bool realTime = false;
        bool begun = false;
        bool forward = true;
        bool dead = false;
        bool reports = false;  // has an update callback
        // Moves a local position and reports to no one, as most do: the pass writes it itself.
        bool plain = true;
        bool writtenWhenRead = false;
    };
    static_assert(sizeof(Running) == 64);
    // The progress of the round the clock is in, once it has been moved on for this frame.
    static float RoundProgress(const Running& r);
    // After the end of a round has been written: false when the tween is done, else the next
    // round is set up.
    static bool NextRound(Running& r);
    static void Classify(Running& r) {
        r.plain = r.property == TweenProperty::Position && r.local && !r.reports;
    }
    // The rest of a tween, read when it begins, ends or reports, at the same place in a list
    // of its own.
    struct Rest {
        TweenId id = 0;
        float delay = 0;
        Vec3 to{0.0f};
        std::optional<Vec3> from;
        bool relative = false;
        int punchVibrato = 1;
        float punchElasticity = 1;
        std::function<void(float)> onUpdateValue;
        std::function<void()> onComplete;
        // The target's UI graphic, as found for this version of the world's hierarchy.
        Graphic* graphic = nullptr;
        std::uint64_t graphicVersion = 0;
    };
    struct List {
        std::vector<Running> running;
        std::vector<Rest> rest;
    };

    // Tweens that keep step with each other (begun in the same pass, with the same timing and
    // ease, and so the same clock from then on), each allowed to leave its target behind until
    // it is read: a pass moves the one clock on and writes none of the targets. A member's place
    // is its start plus its span times the clock's eased progress, as the pass would have
    // written it.
    class Group final : public Transform::Writer {
      public:
        struct Member {
            GameObject* target;
            Vec3 start, span;
            std::uint64_t written;  // the pass its target was last written in
            Rest rest;
        };
        Running clock;  // its target is unused
        float eased = 0;
        std::uint64_t pass = 1;
        std::vector<Member> members;

        void Bring(Transform& t, std::uint32_t slot) override;
        void Write(Member& m);
        // Takes the member out, its target left where the last pass put it (when it lives).
        Member Leave(std::uint32_t slot);
    };

    // A live tween by its id, looked for first where it was put; null once it is gone.
    std::pair<Running*, Rest*> Find(TweenId id, std::size_t at);
    static Graphic* GraphicOf(const Running& r, Rest& x);
    Vec3 Read(const Running& r, Rest& x) const;
    void Write(Running& r, Rest& x, const Vec3& v) const;
    void Apply(Running& r, Rest& x, float progress) const;
    // Takes the tweens that ended or were stopped off the running list.
    void DropDead();
    // Moves every group's clock on by one frame; a group that ends writes all its members.
    void AdvanceGroups(double scaledStep, double realStep);
    // Puts the tweens begun in this pass that may wait for a read into groups.
    void Gather(const std::vector<std::size_t>& begunNow, const std::vector<float>& eased);
    // The tween in a group: back to a running list, as it was, its target brought up to date.
    std::pair<Running*, Rest*> Ungroup(Group& g, std::uint32_t slot);
    static Group* GroupOf(const GameObject* target);
    void DropGroup(Group* g);

    const TimeState& time_;
    List running_;
    // Tweens begun from a callback while the others advance: they join after the pass, so
    // that the pass never moves the tween it is working on.
    List begun_;
    std::vector<std::unique_ptr<Group>> groups_;
    std::vector<std::size_t> begunNow_;  // kept for their room
    std::vector<float> begunEased_;
    bool advancing_ = false;
    bool someDead_ = false;
    TweenId nextId_ = 1;
};

}  // namespace engine
