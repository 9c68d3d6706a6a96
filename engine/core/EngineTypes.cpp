#include "engine/core/EngineTypes.hpp"

#include "engine/core/TypeRegistry.hpp"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    // Each area of the engine adds its own registration here.
    (void)registry;
}

}  // namespace engine
