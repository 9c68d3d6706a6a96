/*
 * Makes the PlayerInput class known to the type registry under that name.
 */
#include "engine/input/InputTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "engine/input/PlayerInput.hpp"

namespace engine {

void RegisterInputTypes(TypeRegistry& registry) {
    registry.Register<PlayerInput>("PlayerInput");
}

}  // namespace engine
