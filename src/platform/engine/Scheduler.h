#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Routine.h"

namespace engine {

class Component;
struct TimeState;

using RoutineId = std::uint64_t;

// Timed calls and routines, all owned by components. Timed calls run on game time and keep
// running while their object is inactive; routines stop when their object is deactivated.
class Scheduler {
  public:
    explicit Scheduler(const TimeState& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void AddInvoke(Component* owner, std::string key, float delay, float repeatRate,
                   std::function<void()> call);
    void CancelInvoke(Component* owner, const std::string* key);  // null key: all of the owner's
    bool IsInvoking(const Component* owner, const std::string* key) const;

    RoutineId Start(Component* owner, Routine routine);
    void Stop(RoutineId id);
    void StopRoutinesOf(const Component* owner);
    bool IsRunning(RoutineId id) const;

    // Everything of a component that is being destroyed.
    void ForgetOwner(const Component* owner);

    // Runs the timed calls and routine resumptions that are due in this frame.
    void RunDue();

    std::size_t PendingInvokes() const { return invokes_.size(); }

  private:
    struct Invoke {
        Component* owner;
        std::string key;
        double due;
        double repeat;  // negative: once
        std::function<void()> call;
        std::uint64_t seq;
        bool cancelled = false;
    };
    struct Running {
        Component* owner;
        RoutineId id;
        Routine::Handle handle;
    };

    bool IsDue(const Routine::promise_type& p) const;
    void Resume(Running& r);
    void DropFinished();

    const TimeState& time_;
    std::vector<Invoke> invokes_;
    std::vector<Running> routines_;
    std::uint64_t nextSeq_ = 1;
    RoutineId nextRoutine_ = 1;
};

}  // namespace engine
