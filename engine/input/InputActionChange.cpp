/*
 * Matches an action against a change by the narrowest scope set: action first, then map, then
 * asset.
 */
#include "engine/input/InputActionChange.hpp"

#include "engine/input/InputAction.hpp"
#include "engine/input/InputActionMap.hpp"

namespace engine {

bool InputActionChange::Concerns(const InputAction& a) const {
    if (action) return action == &a;
    if (map) return map == &a.map();
    return asset && asset == a.map().asset();
}

}  // namespace engine
