/*
 * Keeps a table of coroutine frames and resumes each one when its wait comes due. Launch adds an
 * entry and resumes it at once; later the phase methods go through Resume, which collects the due
 * ids, checks each again and hands it to ResumeEntry. Finish destroys a frame that has ended or
 * been stopped, then continues or stops a parent waiting on it. Running a routine can add entries
 * and move the vector, so entries are looked up again by id afterwards. Emptied entries stay until
 * Sweep erases them.
 */
#include "engine/core/RoutineScheduler.hpp"

#include <algorithm>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries_) {
        if (e.handle) e.handle.destroy();
    }
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine, const std::string& name) {
    return Launch(owner, routine.release(), name, 0);
}

// The child takes its parent's owner and name, so StopByName and StopAllOf reach it as well.
// Returns 0, with the child not released, when the parent is unknown.
RoutineId RoutineScheduler::StartChild(RoutineId parent, Routine child) {
    Entry* p = Find(parent);
    if (!p || !p->owner) return 0;
    Component* owner = p->owner;
    const std::string name = p->name;
    return Launch(*owner, child.release(), name, parent);
}

RoutineId RoutineScheduler::Launch(Component& owner, Routine::Handle h, const std::string& name, RoutineId parent) {
    if (!h) return 0;
    const RoutineId id = nextId_++;
    h.promise().scheduler = this;
    h.promise().id = id;
    Entry e;
    e.id = id;
    e.handle = h;
    e.owner = &owner;
    // The weak token lets Alive notice that the owner is gone without touching the owner pointer.
    e.ownerLife = owner.life();
    e.ownerObject = &owner.gameObject();
    e.name = name;
    e.parent = parent;
    entries_.push_back(std::move(e));
    // The routine's first stretch runs before Launch returns, so the returned id may belong to a
    // routine that has already finished.
    ResumeEntry(id);
    return id;
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineId id) {
    for (Entry& e : entries_) {
        if (e.id == id) return &e;
    }
    return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(RoutineId id) const {
    for (const Entry& e : entries_) {
        if (e.id == id) return &e;
    }
    return nullptr;
}

// A promise that recorded a creator needs that creator's token alive too, besides the owner's.
bool RoutineScheduler::Alive(const Entry& e) {
    if (!e.handle || e.stopped || e.ownerLife.expired()) return false;
    const auto& promise = e.handle.promise();
    return !promise.hasCreator || !promise.creatorLife.expired();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    const Entry* e = Find(id);
    return e && Alive(*e);
}

size_t RoutineScheduler::count() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return Alive(e); }));
}

void RoutineScheduler::ResumeEntry(RoutineId id) {
    Entry* e = Find(id);
    // Resuming a coroutine that is not suspended is undefined behaviour, so a running entry is
    // turned away.
    if (!e || e->running || !Alive(*e)) return;
    e->running = true;
    ++depth_;
    Routine::Handle h = e->handle;
    h.resume();
    --depth_;
    // The routine may have launched others, and push_back can reallocate entries_, so the old
    // pointer must not be used.
    e = Find(id);
    if (!e) return;
    e->running = false;
    // A stop requested while the routine ran wins over completion, so a waiting parent is stopped
    // rather than continued.
    if (e->stopped)
        Finish(id, false);
    else if (h.done())
        Finish(id, true);
}

void RoutineScheduler::Finish(RoutineId id, bool completed) {
    Entry* e = Find(id);
    if (!e || !e->handle) return;
    Routine::Handle h = e->handle;
    // The entry is emptied before the frame is destroyed: destructors of the routine's locals may
    // call back here, and a second Finish then returns early.
    e->handle = {};
    e->stopped = true;
    const RoutineId parent = e->parent;
    h.destroy();
    if (parent == 0) return;
    Entry* p = Find(parent);
    if (!p || !p->handle || p->stopped || p->handle.promise().wait.kind != RoutineWait::Kind::Child ||
        p->handle.promise().wait.child != id)
        return;
    // A routine waiting for a nested one goes on when it ends, and is stopped with it.
    if (completed) {
        // Clearing the wait and resuming here lets the parent go on in the same pass instead of
        // waiting for the next frame.
        p->handle.promise().wait = {};
        ResumeEntry(parent);
    } else {
        MarkStopped(*p);
    }
}

void RoutineScheduler::MarkStopped(Entry& e) {
    if (!e.handle || e.stopped) return;
    if (e.running) {
        e.stopped = true;  // destroyed when it next suspends
        return;
    }
    Finish(e.id, false);
}

void RoutineScheduler::Stop(RoutineId id) {
    if (Entry* e = Find(id)) MarkStopped(*e);
}

void RoutineScheduler::StopByName(const Component& owner, const std::string& name) {
    // Ids are gathered first because a stop can reach a waiting parent and run destructors, either
    // of which may change entries_ during a loop over it.
    std::vector<RoutineId> ids;
    for (const Entry& e : entries_) {
        if (e.owner == &owner && e.name == name && e.handle && !e.stopped) ids.push_back(e.id);
    }
    for (RoutineId id : ids) Stop(id);
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    std::vector<RoutineId> ids;
    for (const Entry& e : entries_) {
        if (e.owner == &owner && e.handle && !e.stopped) ids.push_back(e.id);
    }
    for (RoutineId id : ids) Stop(id);
}

void RoutineScheduler::StopAllOn(const GameObject& object) {
    std::vector<RoutineId> ids;
    for (const Entry& e : entries_) {
        if (e.ownerObject == &object && e.handle && !e.stopped) ids.push_back(e.id);
    }
    for (RoutineId id : ids) Stop(id);
}

bool RoutineScheduler::Due(const Entry& e, Phase phase) const {
    const RoutineWait& w = e.handle.promise().wait;
    const int64_t frame = time_.frameCount();
    switch (w.kind) {
        case RoutineWait::Kind::None:
            // A wait begun in frame 10 is due from frame 11, so a routine cannot pass two frame
            // waits in one frame.
            return phase == Phase::Frame && frame > w.frame;
        case RoutineWait::Kind::Seconds:
            return phase == Phase::Frame && frame > w.frame && time_.timeAsDouble() >= w.until;
        case RoutineWait::Kind::RealSeconds:
            return phase == Phase::Frame && frame > w.frame && time_.unscaledTimeAsDouble() >= w.until;
        case RoutineWait::Kind::NextFrame:
            return phase == Phase::Frame && frame > w.frame;
        case RoutineWait::Kind::EndOfFrame:
            // Unlike the frame waits, this one accepts the frame it began in.
            return phase == Phase::EndOfFrame && frame >= w.frame;
        case RoutineWait::Kind::FixedStep:
            return phase == Phase::Fixed && time_.fixedStepCount() > w.fixedStep;
        case RoutineWait::Kind::Until:
            // Without a predicate Until never comes due, whereas While comes due on the next
            // frame.
            return phase == Phase::Frame && frame > w.frame && w.predicate && w.predicate();
        case RoutineWait::Kind::While:
            return phase == Phase::Frame && frame > w.frame && !(w.predicate && w.predicate());
        case RoutineWait::Kind::Child:
            // Finish normally wakes the parent; this case covers a child that is no longer alive,
            // for example because its owner died.
            return phase == Phase::Frame && !IsRunning(w.child);
    }
    return false;
}

// With nextId_ at 8, only ids up to 7 can take part in this pass.
void RoutineScheduler::Resume(Phase phase) {
    // Routines started during this pass wait for the next one.
    const RoutineId lastId = nextId_;
    std::vector<RoutineId> due;
    for (const Entry& e : entries_) {
        if (e.id >= lastId || e.running || !Alive(e)) continue;
        if (Due(e, phase)) due.push_back(e.id);
    }
    for (RoutineId id : due) {
        Entry* e = Find(id);
        if (!e || !Alive(*e)) continue;
        // A wait may have been satisfied by something earlier in this pass; check again.
        if (!Due(*e, phase)) continue;
        ResumeEntry(id);
    }
    Sweep();
}

void RoutineScheduler::Sweep() {
    // A nonzero depth means a routine is still on the call stack, and erasing would shift entries
    // under its callers.
    if (depth_ != 0) return;
    for (Entry& e : entries_) {
        // Entries whose owner or creator died are destroyed here without Finish; a living parent
        // waiting on one comes due through the Child case of Due.
        if (e.handle && !e.running && !Alive(e)) {
            e.handle.destroy();
            e.handle = {};
        }
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
                   entries_.end());
}

void RoutineScheduler::ResumeAfterFixedStep() {
    Resume(Phase::Fixed);
}
void RoutineScheduler::ResumeFrame() {
    Resume(Phase::Frame);
}
void RoutineScheduler::ResumeEndOfFrame() {
    inEndOfFrame_ = true;
    Resume(Phase::EndOfFrame);
    inEndOfFrame_ = false;
}

}  // namespace engine
