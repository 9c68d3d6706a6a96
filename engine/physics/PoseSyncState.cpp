#include "engine/physics/PoseSyncState.hpp"

#include "engine/core/Transform.hpp"

namespace engine {

// The version sums the ancestors' versions, so a change of parent is checked on its own as well.
bool PoseSyncState::Matches(const Transform& t) const {
    return version == t.version() && parent == t.parent();
}

void PoseSyncState::Record(const Transform& t) {
    version = t.version();
    parent = t.parent();
}

}  // namespace engine
