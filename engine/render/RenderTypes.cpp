#include "engine/render/RenderTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Tilemap.hpp"

namespace engine {

void RegisterRenderTypes(TypeRegistry& registry) { registry.Register<Tilemap>("Tilemap"); }

}  // namespace engine
