#include "engine/services/service_queue.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Frame times are sums of float steps; a due time that the clock reaches only up to rounding
// still counts as reached.
constexpr double kClockSlack = 1e-6;
}  // namespace

ServiceQueue::ServiceQueue() {
    incoming_.reserve(32);
    waiting_.reserve(32);
    running_.reserve(32);
}

void ServiceQueue::Post(Task task, double delaySeconds) {
    if (!task) return;
    if (!(delaySeconds > 0.0)) delaySeconds = 0.0;  // NaN too
    const double due = now() + delaySeconds;
    std::lock_guard<std::mutex> lock(mutex_);
    incoming_.push_back(Entry{due, nextSequence_++, std::move(task)});
    pending_.fetch_add(1, std::memory_order_relaxed);
}

void ServiceQueue::Drain(double realTime) {
    now_.store(realTime, std::memory_order_release);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (Entry& e : incoming_) waiting_.push_back(std::move(e));
        incoming_.clear();
    }
    if (waiting_.empty()) return;

    running_.clear();
    auto due = [&](const Entry& e) { return e.due <= realTime + kClockSlack; };
    for (Entry& e : waiting_)
        if (due(e)) running_.push_back(std::move(e));
    waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(), due),
                   waiting_.end());
    if (running_.empty()) return;
    std::sort(running_.begin(), running_.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    // Posting from a task only touches incoming_, so running_ stays put while we walk it.
    for (Entry& e : running_) {
        pending_.fetch_sub(1, std::memory_order_relaxed);
        e.task();
    }
    running_.clear();
}

int ServiceQueue::pendingCount() const { return pending_.load(std::memory_order_relaxed); }

}  // namespace engine
