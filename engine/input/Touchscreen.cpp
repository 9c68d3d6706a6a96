/*
 * Tracks fingers from touch down to lift and gives each a phase per update. Down, Move and Up
 * change entries as events arrive; BeginUpdate, run before an update's events, ages the phases and
 * removes touches whose end has been shown.
 */
#include "engine/input/Touchscreen.hpp"

#include <algorithm>

namespace engine {

std::vector<Touch> Touchscreen::touches() const {
    std::vector<Touch> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_) out.push_back(e.touch);
    return out;
}

int Touchscreen::downCount() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.down; }));
}

const Touch* Touchscreen::DownTouch(int index) const {
    for (const Entry& e : entries_) {
        if (!e.down) continue;
        // Lifted touches are not counted; a negative index finds nothing.
        if (index-- == 0) return &e.touch;
    }
    return nullptr;
}

void Touchscreen::BeginUpdate() {
    // An ended touch stays visible for one update and is erased at the next.
    std::erase_if(entries_, [](const Entry& e) {
        return !e.endPending && (e.touch.phase == TouchPhase::Ended || e.touch.phase == TouchPhase::Canceled);
    });
    for (Entry& e : entries_) {
        e.touch.deltaPosition = Vector2::zero();
        if (e.endPending) {
            e.touch.phase = TouchPhase::Ended;
            e.endPending = false;
        } else if (e.touch.phase == TouchPhase::Began || e.touch.phase == TouchPhase::Moved) {
            e.touch.phase = TouchPhase::Stationary;
        }
    }
}

Touchscreen::Entry* Touchscreen::Find(int64_t finger) {
    for (Entry& e : entries_) {
        // A lifted entry can linger, so a finger id used again must not match it.
        if (e.touch.fingerId == finger && e.down) return &e;
    }
    return nullptr;
}

bool Touchscreen::Down(int64_t finger, Vector2 position) {
    lastPosition_ = position;
    if (Find(finger)) return Move(finger, position);
    Entry entry;
    entry.touch.fingerId = finger;
    entry.touch.position = position;
    entry.touch.phase = TouchPhase::Began;
    entries_.push_back(entry);
    return true;
}

bool Touchscreen::Move(int64_t finger, Vector2 position) {
    Entry* e = Find(finger);
    if (!e) return false;
    lastPosition_ = position;
    if (position.x == e->touch.position.x && position.y == e->touch.position.y) return false;
    // Moves within one update add up: x going 10, 14, 17 gives 7.
    e->touch.deltaPosition += position - e->touch.position;
    e->touch.position = position;
    // A new touch that moves stays Began for its first update.
    if (e->touch.phase == TouchPhase::Stationary) e->touch.phase = TouchPhase::Moved;
    return true;
}

bool Touchscreen::Up(int64_t finger, Vector2 position) {
    Entry* e = Find(finger);
    if (!e) return false;
    lastPosition_ = position;
    e->touch.deltaPosition += position - e->touch.position;
    e->touch.position = position;
    e->down = false;
    if (e->touch.phase == TouchPhase::Began) {
        // A tap within one update keeps showing Began; the next BeginUpdate turns it into Ended,
        // and the one after erases it.
        e->endPending = true;
    } else {
        e->touch.phase = TouchPhase::Ended;
    }
    return true;
}

}  // namespace engine
