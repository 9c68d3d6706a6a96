/*
 * Keeps a list of pending by-name calls on components and fires those whose scaled time has come.
 * Schedule appends entries, the cancel methods only flag them, and the queries skip flagged ones
 * and those whose target is gone. RunDue invokes the methods and is also where flagged and dead
 * entries are finally erased, so a method that cancels calls while it runs does not shift the
 * list.
 */
#include "engine/core/InvokeScheduler.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace engine {

void InvokeScheduler::Schedule(Component& target, const std::string& method, float delay, float period,
                               bool repeating) {
    if (!registry_.HasMethod(target, method)) {
        Log::Error("Cannot call '" + method + "' by name on " + target.ToString() + ": no such operation");
        return;
    }
    // RunDue divides by the period, so a zero or negative one is refused here; one-shot calls
    // never read it.
    if (repeating && period <= 1e-5f) {
        Log::Error("Repeating call '" + method + "' on " + target.ToString() +
                   " refused: period must be above 0");
        return;
    }
    Entry e;
    e.id = nextId_++;
    e.target = &target;
    e.life = target.life();
    e.method = method;
    // A negative delay counts as 0, which makes the call due at the next RunDue.
    e.due = time_.timeAsDouble() + std::max(0.0f, delay);
    e.period = period;
    e.repeating = repeating;
    entries_.push_back(std::move(e));
}

void InvokeScheduler::Cancel(const Component& target, const std::string& method) {
    for (Entry& e : entries_) {
        if (e.target == &target && e.method == method) e.cancelled = true;
    }
}

void InvokeScheduler::CancelAll(const Component& target) {
    for (Entry& e : entries_) {
        if (e.target == &target) e.cancelled = true;
    }
}

bool InvokeScheduler::IsInvoking(const Component& target, const std::string& method) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.cancelled && !e.life.expired() && e.target == &target && e.method == method;
    });
}

int InvokeScheduler::PendingCount(const Component& target, const std::string& method) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.cancelled && !e.life.expired() && e.target == &target && e.method == method;
    }));
}

bool InvokeScheduler::IsInvoking(const Component& target) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.cancelled && !e.life.expired() && e.target == &target;
    });
}

void InvokeScheduler::RunDue() {
    const double now = time_.timeAsDouble();
    const uint64_t lastId = nextId_;
    // Ids are gathered before anything is invoked, because an invoked method may call Schedule and
    // reallocate entries_. Calls added that way wait for the next RunDue.
    std::vector<uint64_t> due;
    for (const Entry& e : entries_) {
        if (e.id >= lastId || e.cancelled || e.life.expired()) continue;
        if (e.due > now) continue;
        // A call on a component whose first frame is due waits for it.
        if (e.target->StartPending()) continue;
        due.push_back(e.id);
    }
    for (uint64_t id : due) {
        // Looked up again by id, since an earlier call in this pass may have cancelled this entry
        // or ended its target's life.
        auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == entries_.end() || it->cancelled || it->life.expired()) continue;
        Component* target = it->target;
        const std::string method = it->method;
        if (it->repeating) {
            // One call per frame at most; a long frame skips whole periods instead of bursting.
            const double periods = std::floor((now - it->due) / it->period) + 1.0;
            // With due 1.0, period 0.5 and now 2.2, periods is floor(2.4) + 1 = 3, so the next
            // call is due at 2.5, still on the original rhythm.
            it->due += periods * it->period;
        } else {
            // Flagged before the call, so the method sees itself as no longer pending and can
            // schedule itself again as a new entry.
            it->cancelled = true;
        }
        registry_.Invoke(*target, method);
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) { return e.cancelled || e.life.expired(); }),
                   entries_.end());
}

}  // namespace engine
