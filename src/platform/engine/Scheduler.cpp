/*
 * Keeps timed calls and coroutines for components and runs those that are due when RunDue is
 * called. Waits travel through the promise: SuspendOn writes the clock and resume time into it,
 * and IsDue reads them in a later frame. Calls and routines may add, cancel or stop others while
 * RunDue walks the lists, so cancelling only marks an entry and RunDue removes it afterwards.
 * Owners are raw pointers, so ForgetOwner must be called before an owner's memory goes.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace engine {

namespace {
// Float frame times summed in doubles drift by far less than this over a session.
constexpr double kTimeSlack = 1e-6;
}  // namespace

namespace detail {
void SuspendOn(Routine::promise_type& p, Clock clock, double seconds) {
    const TimeState& t = World::Current().time();
    p.clock = clock;
    p.suspendedFrame = t.frame;
    p.until = clock == Clock::RealTime   ? t.realTime + seconds
              : clock == Clock::GameTime ? t.gameTime + seconds
                                         : 0;
}
}  // namespace detail

Scheduler::~Scheduler() {
    for (Running& r : routines_) {
        if (r.handle) r.handle.destroy();
    }
}

void Scheduler::AddInvoke(Component* owner, std::string key, float delay, float repeatRate,
                          std::function<void()> call) {
    invokes_.push_back(Invoke{owner, std::move(key), time_.gameTime + delay,
                              repeatRate > 0 ? repeatRate : -1.0, std::move(call), nextSeq_++});
}

void Scheduler::CancelInvoke(Component* owner, const std::string* key) {
    for (Invoke& i : invokes_) {
        if (i.owner == owner && (!key || i.key == *key)) i.cancelled = true;
    }
}

bool Scheduler::IsInvoking(const Component* owner, const std::string* key) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invoke& i) {
        return !i.cancelled && i.owner == owner && (!key || i.key == *key);
    });
}

RoutineId Scheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    const RoutineId id = nextRoutine_++;
    // Listed before its first run, so that a StopRoutinesOf made during that run reaches it. The
    // resume below uses `h` because a nested Start may reallocate the list.
    routines_.push_back(Running{owner, id, h});
    // A routine runs at once up to its first wait.
    h.resume();
    return id;
}

// Only clears the owner: a routine may stop itself, and its frame must not be destroyed while it
// is running. DropFinished frees it later.
void Scheduler::Stop(RoutineId id) {
    for (Running& r : routines_) {
        if (r.id == id) r.owner = nullptr;
    }
}

void Scheduler::StopRoutinesOf(const Component* owner) {
    for (Running& r : routines_) {
        if (r.owner == owner) r.owner = nullptr;
    }
}

bool Scheduler::IsRunning(RoutineId id) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [&](const Running& r) { return r.id == id && r.owner && !r.handle.done(); });
}

void Scheduler::ForgetOwner(const Component* owner) {
    CancelInvoke(const_cast<Component*>(owner), nullptr);
    StopRoutinesOf(owner);
}

bool Scheduler::IsDue(const Routine::promise_type& p) const {
    // Even a wait of 0 seconds made in frame 10 resumes in frame 11 at the earliest.
    if (p.suspendedFrame >= time_.frame) return false;
    switch (p.clock) {
        case Clock::NextFrame:
            return true;
        case Clock::GameTime:
            return time_.gameTime + kTimeSlack >= p.until;
        case Clock::RealTime:
            return time_.realTime + kTimeSlack >= p.until;
    }
    return false;
}

void Scheduler::RunDue() {
    // Timed calls in order of due time, then of scheduling; calls made now wait for a later frame.
    std::vector<std::uint64_t> due;
    const std::uint64_t lastSeq = nextSeq_;
    std::vector<std::pair<double, std::uint64_t>> order;
    for (const Invoke& i : invokes_) {
        if (!i.cancelled && i.seq < lastSeq && time_.gameTime + kTimeSlack >= i.due) {
            order.emplace_back(i.due, i.seq);
        }
    }
    std::sort(order.begin(), order.end());
    for (const auto& [when, seq] : order) {
        auto it = std::find_if(invokes_.begin(), invokes_.end(),
                               [seq = seq](const Invoke& i) { return i.seq == seq; });
        if (it == invokes_.end() || it->cancelled) continue;
        // A copy, because the call may add invokes and reallocate the list under `it`.
        std::function<void()> call = it->call;
        if (it->repeat > 0) {
            // Steps from the due mark rather than from now, so lateness does not build up: due
            // 2.0, repeat 0.5, run at 2.01, next due 2.5.
            it->due += it->repeat;
        } else {
            // Marked before the call, so that IsInvoking no longer counts it inside the call.
            it->cancelled = true;
        }
        call();
    }
    std::erase_if(invokes_, [](const Invoke& i) { return i.cancelled; });

    // Routines started by the ones resumed here lie past this count; they have already run to
    // their first wait.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (routines_[i].owner && !routines_[i].handle.done() &&
            IsDue(routines_[i].handle.promise())) {
            Resume(routines_[i]);
        }
    }
    DropFinished();
}

void Scheduler::Resume(Running& r) {
    Routine::Handle h = r.handle;
    h.resume();
}

void Scheduler::DropFinished() {
    std::erase_if(routines_, [](Running& r) {
        if (r.owner && !r.handle.done()) return false;
        r.handle.destroy();
        return true;
    });
}

}  // namespace engine
