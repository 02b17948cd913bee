#pragma once
// The hand-over point between the SDK stand-ins and the game: every SDK event becomes a task
// posted here, from the main thread or any worker, and runs only when the main loop drains the
// queue at the start of a frame. A task may be due later (an ad's simulated latency); due times
// count real time, so a paused game (time scale 0) still receives its ads.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class ServiceQueue {
public:
    using Task = std::function<void()>;

    ServiceQueue();

    // Any thread. Runs at the first drain at or after now() + delay (negative or NaN delays
    // count as 0), never inside the drain that is running when it is posted.
    void Post(Task task, double delaySeconds = 0.0);

    // Main thread. Runs every task that is due at `realTime`, earliest first, ties in posting
    // order. Tasks posted by those tasks wait for the next drain.
    void Drain(double realTime);

    // The real time of the latest drain: the clock that delays are measured from.
    double now() const { return now_.load(std::memory_order_acquire); }
    // Tasks posted and not yet run.
    int pendingCount() const;

private:
    struct Entry {
        double due = 0;
        std::uint64_t sequence = 0;
        Task task;
    };

    mutable std::mutex mutex_;
    std::vector<Entry> incoming_;  // guarded by mutex_
    std::uint64_t nextSequence_ = 0;  // guarded by mutex_
    std::vector<Entry> waiting_;   // main thread only
    std::vector<Entry> running_;   // main thread only, reused between drains
    std::atomic<double> now_{0.0};
    std::atomic<int> pending_{0};
};

}  // namespace engine
