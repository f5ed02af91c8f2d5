/*
 * Hands jobs to one worker thread and delivers the events they make on the thread that drains.
 * Post numbers each job, Run takes them in that order and files the event, and Drain waits until
 * the last number is finished before it sorts and calls what is due. mutex_ guards both queues and
 * the posted and finished numbers; jobs and events run with it released.
 */
#include "platform/services/ads/AdWorker.h"

#include <algorithm>

namespace services {

namespace {
// Due times are sums of frame lengths; a frame that lands on one within this counts.
constexpr double kDueSlack = 1e-9;
}  // namespace

// thread_ is declared last, so the mutex, the queues and mainThread_ exist before Run can touch
// them.
AdWorker::AdWorker() : mainThread_(std::this_thread::get_id()), thread_([this] { Run(); }) {}

AdWorker::~AdWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void AdWorker::Post(double due, Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({++posted_, due, std::move(job)});
    }
    wake_.notify_one();
}

void AdWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
        if (stop_) return;
        Pending p = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        Event e = p.job();
        const bool onWorker = std::this_thread::get_id() != mainThread_;
        lock.lock();
        if (onWorker) ++producedOnWorker_;
        if (e) ready_.push_back({p.seq, p.due, std::move(e)});
        // Set under the same lock as the push, so a Drain that sees this number also finds the
        // event.
        finished_ = p.seq;
        done_.notify_all();
    }
}

void AdWorker::Drain(double now) {
    if (std::this_thread::get_id() != mainThread_) ++drainsOffMain_;
    std::vector<Ready> due;
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return finished_ == posted_; });
        // Due events go to the tail: at now = 2, one due at 2 moves there and one due at 3 stays.
        auto split = std::stable_partition(ready_.begin(), ready_.end(),
                                           [&](const Ready& r) { return r.due > now + kDueSlack; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(ready_.end()));
        ready_.erase(split, ready_.end());
    }
    std::sort(due.begin(), due.end(), [](const Ready& x, const Ready& y) {
        return x.due != y.due ? x.due < y.due : x.seq < y.seq;
    });
    for (Ready& r : due) r.event();
}

long AdWorker::producedOnWorker() const {
    std::lock_guard lock(mutex_);
    return producedOnWorker_;
}

bool AdWorker::idle() const {
    std::lock_guard lock(mutex_);
    return finished_ == posted_ && ready_.empty();
}

}  // namespace services
