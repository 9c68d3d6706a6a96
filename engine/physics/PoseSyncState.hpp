#pragma once

#include <cstdint>

namespace engine {

class Transform;

// Where a body's pose was last handed to or taken from the simulation, so the push can tell a moved
// transform.
struct PoseSyncState {
    uint64_t version = ~uint64_t{0};
    const Transform* parent = nullptr;

    bool Matches(const Transform& t) const;
    void Record(const Transform& t);
};

}  // namespace engine
