#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/Touch.hpp"

namespace engine {

// The fingers on the screen, oldest first. A touch that ended shows its Ended phase for one frame;
// one that began and ended within a frame shows Began in that frame and Ended in the next, so neither
// edge is lost.
class Touchscreen {
  public:
    std::vector<Touch> touches() const;
    int touchCount() const { return static_cast<int>(entries_.size()); }
    // Fingers still down (for the press controls).
    int downCount() const;
    // The position of the finger that changed last.
    Vector2 lastPosition() const { return lastPosition_; }
    // The i-th finger still down, nullptr when there are fewer.
    const Touch* DownTouch(int index) const;

    // --- driven by InputDevices; each returns true when a control value changed ---
    void BeginUpdate();
    bool Down(int64_t finger, Vector2 position);
    bool Move(int64_t finger, Vector2 position);
    bool Up(int64_t finger, Vector2 position);

  private:
    struct Entry {
        Touch touch;
        bool down = true;
        bool endPending = false;
    };
    Entry* Find(int64_t finger);

    std::vector<Entry> entries_;
    Vector2 lastPosition_;
};

}  // namespace engine
