#include "game/level/LevelTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "game/level/ActivateAfterTime.hpp"
#include "game/level/AnimatedSprite.hpp"
#include "game/level/Axe.hpp"
#include "game/level/BubbleBehavior.hpp"
#include "game/level/Coin.hpp"
#include "game/level/ConveyorBelt.hpp"
#include "game/level/DestroyByTime.hpp"
#include "game/level/DestroyOffScreen.hpp"
#include "game/level/DoNotDestroy.hpp"
#include "game/level/Flag.hpp"
#include "game/level/HorizontalImpulseOnRise.hpp"
#include "game/level/LockChildRotation.hpp"
#include "game/level/MovingPlatform.hpp"
#include "game/level/ObjectFade.hpp"
#include "game/level/PlayAudioAfterDelay.hpp"
#include "game/level/QuestionBlock.hpp"
#include "game/level/RandomActivator.hpp"
#include "game/level/ResetBounceHeight.hpp"
#include "game/level/ScrollingCloud.hpp"
#include "game/level/Slope.hpp"
#include "game/level/SpikesFlagPole.hpp"
#include "game/level/StarCollector.hpp"
#include "game/level/StarMoveOutward.hpp"
#include "game/level/WOSRenderTextureSetup.hpp"
#include "game/level/explosion.hpp"

namespace game {

void RegisterLevelTypes(engine::TypeRegistry& registry) {
    registry.Register<Coin>("Coin");
    registry.Register<QuestionBlock>("QuestionBlock");
    registry.Register<Slope>("Slope");
    registry.Register<MovingPlatform>("MovingPlatform");
    registry.Register<ConveyorBelt>("ConveyorBelt");
    registry.Register<DestroyByTime>("DestroyByTime");
    registry.Register<StarMoveOutward>("StarMoveOutward");

    // The goal flag, the axe and the small behaviours.
    registry.Register<ActivateAfterTime>("ActivateAfterTime");
    registry.Register<AnimatedSprite>("AnimatedSprite");
    registry.Register<Axe>("Axe");
    registry.Register<BubbleBehavior>("BubbleBehavior");
    registry.Register<DestroyOffScreen>("DestroyOffScreen");
    registry.Register<DoNotDestroy>("DoNotDestroy");
    registry.Register<Flag>("Flag");
    registry.Register<HorizontalImpulseOnRise>("HorizontalImpulseOnRise");
    registry.Register<LockChildRotation>("LockChildRotation");
    registry.Register<ObjectFade>("ObjectFade");
    registry.Register<PlayAudioAfterDelay>("PlayAudioAfterDelay");
    registry.Register<RandomActivator>("RandomActivator");
    registry.Register<ResetBounceHeight>("ResetBounceHeight");
    registry.Register<ScrollingCloud>("ScrollingCloud");
    registry.Register<StarCollector>("StarCollector");
    registry.Register<WOSRenderTextureSetup>("WOSRenderTextureSetup");
    registry.Register<explosion>("explosion");
    registry.Register<SpikesFlagPole, Flag>("SpikesFlagPole");
}

}  // namespace game
