#include "engine/core/EngineTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/render/RenderTypes.hpp"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    // Each area of the engine adds its own registration here.
    RegisterRenderTypes(registry);
    RegisterPhysicsTypes(registry);
}

}  // namespace engine
