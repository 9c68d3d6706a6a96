#include "game/level/PlatformTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "game/level/ContinuousRotation.hpp"
#include "game/level/Crusher.hpp"
#include "game/level/DonutBlock.hpp"
#include "game/level/NoteBlockController.hpp"
#include "game/level/ObjectMovement.hpp"
#include "game/level/ObjectMover.hpp"
#include "game/level/ObjectSwing.hpp"
#include "game/level/SelfCenterBasedMovement.hpp"
#include "game/level/Trampoline.hpp"
#include "game/level/Vine.hpp"
#include "game/level/ZUVBlock.hpp"

namespace game {

void RegisterPlatformTypes(engine::TypeRegistry& registry) {
    registry.Register<ObjectMovement>("ObjectMovement");
    registry.Register<Crusher, ObjectMovement>("Crusher");
    registry.Register<ObjectMover>("ObjectMover");
    registry.Register<SelfCenterBasedMovement>("SelfCenterBasedMovement");
    registry.Register<Trampoline>("Trampoline");
    registry.Register<Vine>("Vine");
    registry.Register<ObjectSwing>("ObjectSwing");
    registry.Register<ContinuousRotation>("ContinuousRotation");
    registry.Register<ZUVBlock>("ZUVBlock");
    registry.Register<NoteBlockController>("NoteBlockController");
    registry.Register<DonutBlock>("DonutBlock");
}

}  // namespace game
