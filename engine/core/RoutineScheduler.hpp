/*
 * Declares the scheduler that owns the coroutine frames and the table entry it keeps for each.
 * Start and StartChild return an id, which callers use to stop a routine or ask about it. The
 * three phase calls drive everything after a routine's first stretch, and awaiters read the clock
 * and the end-of-frame flag through the accessors.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

class Component;
class GameObject;
class Time;

// Runs the routines of every component, resuming each in the frame phase its wait belongs to.
class RoutineScheduler {
  public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    // Two schedulers holding the same raw handles would destroy each frame twice.
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineId Start(Component& owner, Routine routine, const std::string& name);
    void Stop(RoutineId id);
    void StopByName(const Component& owner, const std::string& name);
    void StopAllOf(const Component& owner);
    void StopAllOn(const GameObject& object);
    bool IsRunning(RoutineId id) const;
    size_t count() const;

    // Phases of the frame.
    void ResumeAfterFixedStep();
    void ResumeFrame();
    void ResumeEndOfFrame();

    // Used by the awaiters.
    const Time& time() const { return time_; }
    bool inEndOfFramePhase() const { return inEndOfFrame_; }
    RoutineId StartChild(RoutineId parent, Routine child);

  private:
    struct Entry {
        RoutineId id = 0;
        // Owned by the entry; empty once the frame is destroyed, which marks the entry for Sweep.
        Routine::Handle handle;
        Component* owner = nullptr;
        std::weak_ptr<LifeToken> ownerLife;
        const GameObject* ownerObject = nullptr;
        std::string name;
        RoutineId parent = 0;
        bool running = false;
        bool stopped = false;
    };
    enum class Phase { Fixed, Frame, EndOfFrame };

    static bool Alive(const Entry& e);
    RoutineId Launch(Component& owner, Routine::Handle h, const std::string& name, RoutineId parent);
    Entry* Find(RoutineId id);
    const Entry* Find(RoutineId id) const;
    bool Due(const Entry& e, Phase phase) const;
    void ResumeEntry(RoutineId id);
    void Finish(RoutineId id, bool completed);
    void MarkStopped(Entry& e);
    void Resume(Phase phase);
    void Sweep();

    // Held by reference, so the clock must outlive the scheduler.
    const Time& time_;
    std::vector<Entry> entries_;
    // Starts at 1 because 0 stands for a failed start and for having no parent.
    RoutineId nextId_ = 1;
    bool inEndOfFrame_ = false;
    int depth_ = 0;
};

}  // namespace engine
