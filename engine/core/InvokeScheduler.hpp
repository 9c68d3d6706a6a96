#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.hpp"

namespace engine {

class Component;
class Time;
class TypeRegistry;

// Delayed and repeating calls of a component's operations by name, on scaled time.
class InvokeScheduler {
  public:
    InvokeScheduler(const Time& time, const TypeRegistry& registry) : time_(time), registry_(registry) {}

    void Schedule(Component& target, const std::string& method, float delay, float period, bool repeating);
    void Cancel(const Component& target, const std::string& method);
    void CancelAll(const Component& target);
    bool IsInvoking(const Component& target, const std::string& method) const;
    bool IsInvoking(const Component& target) const;
    // How many calls of that name are waiting (a call can be scheduled again before the last one ran).
    int PendingCount(const Component& target, const std::string& method) const;
    // Phase 4: runs every due call.
    void RunDue();

  private:
    struct Entry {
        uint64_t id = 0;
        Component* target = nullptr;
        std::weak_ptr<LifeToken> life;
        std::string method;
        double due = 0.0;
        float period = 0.0f;
        bool repeating = false;
        bool cancelled = false;
    };

    const Time& time_;
    const TypeRegistry& registry_;
    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
};

}  // namespace engine
