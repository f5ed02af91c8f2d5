#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace services {

// The sandbox networks' own thread. A job runs there and produces an event; the event waits
// in a queue until the main loop drains it at the start of a frame, at its due time. Draining
// first waits for every job posted so far, so that what a frame receives depends only on what
// was asked and when, never on how fast the thread ran: the same script gives the same run.
class AdWorker {
  public:
    using Event = std::function<void()>;
    using Job = std::function<Event()>;

    AdWorker();
    ~AdWorker();
    AdWorker(const AdWorker&) = delete;
    AdWorker& operator=(const AdWorker&) = delete;

    // Runs `job` on the worker; the event it returns is delivered once `due` has come.
    void Post(double due, Job job);
    // On the main thread: delivers, in due order and then in posting order, every event due by
    // `now`. Events posted while delivering wait for the next drain.
    void Drain(double now);

    // Checks kept for the tests: events made on the worker, and drains off the main thread.
    long producedOnWorker() const;
    long drainsOffMainThread() const { return drainsOffMain_; }
    bool idle() const;

  private:
    struct Pending {
        std::uint64_t seq;
        double due;
        Job job;
    };
    struct Ready {
        std::uint64_t seq;
        double due;
        Event event;
    };
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Pending> jobs_;
    std::vector<Ready> ready_;
    std::uint64_t posted_ = 0, finished_ = 0;
    long producedOnWorker_ = 0;
    long drainsOffMain_ = 0;
    bool stop_ = false;
    std::thread::id mainThread_;
    std::thread thread_;
};

}  // namespace services
