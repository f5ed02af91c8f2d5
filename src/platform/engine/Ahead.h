#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace engine {

// One job offered to a thread started for it, its result taken when it is needed: done there if
// it has begun by then, else here. On a busy machine a new thread may wait milliseconds before it
// first runs, and the owner then never waits for one that has not started; a thread that starts
// late finds the job taken and ends. Destroyed untaken, a job not yet begun never runs, and one
// under way is waited for (its result is then dropped here, on the owner's thread).
template <class T>
class Ahead {
  public:
    explicit Ahead(std::function<T()> job) : shared_(std::make_shared<Shared>()) {
        shared_->job = std::move(job);
        try {
            std::thread([shared = shared_] {
                std::unique_lock lock(shared->m);
                if (shared->state != State::kWaiting) return;
                shared->state = State::kRunning;
                lock.unlock();
                std::optional<T> result;
                std::exception_ptr fault;
                try {
                    result.emplace(shared->job());
                } catch (...) {
                    fault = std::current_exception();
                }
                lock.lock();
                shared->result = std::move(result);
                shared->fault = fault;
                shared->state = State::kDone;
                shared->finished.notify_all();
            }).detach();
        } catch (const std::system_error&) {
            // No thread to be had: Take does the job.
        }
    }
    Ahead(const Ahead&) = delete;
    Ahead& operator=(const Ahead&) = delete;
    ~Ahead() {
        if (!shared_) return;
        std::optional<T> dropped;
        {
            std::unique_lock lock(shared_->m);
            if (shared_->state == State::kWaiting) {
                shared_->state = State::kTaken;
                return;
            }
            shared_->finished.wait(lock, [this] { return shared_->state != State::kRunning; });
            dropped = std::move(shared_->result);
        }
    }

    // The job's result (or what it threw), once.
    T Take() {
        std::unique_lock lock(shared_->m);
        if (shared_->state == State::kWaiting) {
            shared_->state = State::kTaken;
            lock.unlock();
            return shared_->job();
        }
        shared_->finished.wait(lock, [this] { return shared_->state != State::kRunning; });
        shared_->state = State::kTaken;
        if (shared_->fault) std::rethrow_exception(shared_->fault);
        return std::move(*shared_->result);
    }

  private:
    enum class State { kWaiting, kRunning, kDone, kTaken };
    struct Shared {
        std::mutex m;
        std::condition_variable finished;
        State state = State::kWaiting;
        std::function<T()> job;
        std::optional<T> result;
        std::exception_ptr fault;  // what the job threw there, thrown again by Take
    };
    std::shared_ptr<Shared> shared_;
};

}  // namespace engine
