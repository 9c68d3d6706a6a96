/*
 * Passes type and asset registration on to the engine's areas, each of which hides its own list
 * behind one function, so a new area is hooked in with a call here.
 */
#include "engine/core/EngineTypes.hpp"

#include "engine/anim/AnimationTypes.hpp"
#include "engine/audio/AudioTypes.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/input/InputTypes.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/render/RenderTypes.hpp"
#include "engine/ui/UiTypes.hpp"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    // Each area of the engine adds its own registration here.
    RegisterRenderTypes(registry);
    RegisterAnimationTypes(registry);
    RegisterAudioTypes(registry);
    RegisterPhysicsTypes(registry);
    RegisterInputTypes(registry);
    RegisterUiTypes(registry);
}

// Physics, input and UI take part in type registration only.
void RegisterEngineAssets(Engine& engine) {
    RegisterRenderAssets(engine);
    RegisterAnimationAssets(engine);
    RegisterAudioAssets(engine);
}

}  // namespace engine
