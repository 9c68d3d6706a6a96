/*
 * Ties the level components to the names they are registered under, in one run of calls that keeps
 * no state of its own. The includes above the function supply the types for the template calls, so
 * a new component registered here needs both its include and its line. The names are plain
 * strings, so renaming a class leaves its registered name unchanged until the string is edited
 * too.
 */
#include "game/level/LevelTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "game/level/ActivateAfterTime.hpp"
#include "game/level/AmbushTrigger.hpp"
#include "game/level/AnimatedSprite.hpp"
#include "game/level/Axe.hpp"
#include "game/level/BarrierDestroyer.hpp"
#include "game/level/BreakableBlocks.hpp"
#include "game/level/BubbleBehavior.hpp"
#include "game/level/Coin.hpp"
#include "game/level/CoinDoor.hpp"
#include "game/level/CollisionTriggerEvent.hpp"
#include "game/level/ConveyorBelt.hpp"
#include "game/level/CornerCorrectionOverride.hpp"
#include "game/level/CrusherHit.hpp"
#include "game/level/DestroyByTime.hpp"
#include "game/level/DestroyOffScreen.hpp"
#include "game/level/DoNotDestroy.hpp"
#include "game/level/Door.hpp"
#include "game/level/DualPresenceTrigger.hpp"
#include "game/level/EndCoinDoor.hpp"
#include "game/level/EnemyStateSpriteSwitcher.hpp"
#include "game/level/Fade.hpp"
#include "game/level/Flag.hpp"
#include "game/level/GoldenGrubbin.hpp"
#include "game/level/GrubbinCelebration.hpp"
#include "game/level/HorizontalImpulseOnRise.hpp"
#include "game/level/ImmediateActionItem.hpp"
#include "game/level/KYV.hpp"
#include "game/level/Key.hpp"
#include "game/level/LockChildRotation.hpp"
#include "game/level/MomentumOverride.hpp"
#include "game/level/MoveObjectOnScreen.hpp"
#include "game/level/MovingPlatform.hpp"
#include "game/level/MusicChangeArea.hpp"
#include "game/level/ObjectFade.hpp"
#include "game/level/Pipe.hpp"
#include "game/level/PlayAudioAfterDelay.hpp"
#include "game/level/PlayShrugAnimation.hpp"
#include "game/level/PlayerDeathTrigger.hpp"
#include "game/level/PlayerTriggerEvent.hpp"
#include "game/level/PositionTriggerEvent.hpp"
#include "game/level/PowerUp.hpp"
#include "game/level/QuestionBlock.hpp"
#include "game/level/RandomActivator.hpp"
#include "game/level/ResetBounceHeight.hpp"
#include "game/level/ScrollingCloud.hpp"
#include "game/level/Slope.hpp"
#include "game/level/SpikesFlagPole.hpp"
#include "game/level/SpriteSwapArea.hpp"
#include "game/level/StarCollector.hpp"
#include "game/level/StarMoveOutward.hpp"
#include "game/level/TimedSpawnAndMoveObject.hpp"
#include "game/level/TriggerBananaScreech.hpp"
#include "game/level/WOSRenderTextureSetup.hpp"
#include "game/level/Wing.hpp"
#include "game/level/WingedObject.hpp"
#include "game/level/explosion.hpp"
#include "game/level/pipeSpawner.hpp"

namespace game {

void RegisterLevelTypes(engine::TypeRegistry& registry) {
    // Here and below, the template argument picks the C++ type and the string gives its name. The
    // compiler checks the first, but a misspelt string still builds.
    registry.Register<Coin>("Coin");
    registry.Register<QuestionBlock>("QuestionBlock");
    registry.Register<BreakableBlocks>("BreakableBlocks");
    // Passes a second type, ObjectPhysics, along with the component. ObjectPhysics has no line of
    // its own in this function.
    registry.Register<PowerUp, ObjectPhysics>("PowerUp");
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
    // The lower-case name follows the spelling of the class, as with pipeSpawner below. Changing
    // the case in the string would make it a different name.
    registry.Register<explosion>("explosion");
    // The second type is Flag, which also has its own line above, so both can be registered under
    // separate names.
    registry.Register<SpikesFlagPole, Flag>("SpikesFlagPole");

    // Trigger zones, scripted events and area overrides.
    registry.Register<CollisionTriggerEvent>("CollisionTriggerEvent");
    registry.Register<PositionTriggerEvent>("PositionTriggerEvent");
    registry.Register<PlayerDeathTrigger>("PlayerDeathTrigger");
    registry.Register<PlayerTriggerEvent>("PlayerTriggerEvent");
    registry.Register<ImmediateActionItem>("ImmediateActionItem");
    registry.Register<BarrierDestroyer>("BarrierDestroyer");
    registry.Register<TimedSpawnAndMoveObject>("TimedSpawnAndMoveObject");
    registry.Register<CornerCorrectionOverride>("CornerCorrectionOverride");
    registry.Register<MomentumOverride>("MomentumOverride");
    registry.Register<MusicChangeArea>("MusicChangeArea");
    registry.Register<Fade>("Fade");
    registry.Register<SpriteSwapArea>("SpriteSwapArea");
    registry.Register<DualPresenceTrigger>("DualPresenceTrigger");
    registry.Register<EnemyStateSpriteSwitcher>("EnemyStateSpriteSwitcher");

    // Keys and their winged holders, doors and coin doors, pipes and the pipe spawner.
    registry.Register<Key>("Key");
    registry.Register<Wing>("Wing");
    registry.Register<WingedObject>("WingedObject");
    registry.Register<Door>("Door");
    // The door types form a chain: CoinDoor names Door, and EndCoinDoor names CoinDoor. Each line
    // spells out only the nearest link, so EndCoinDoor reaches Door through CoinDoor.
    registry.Register<CoinDoor, Door>("CoinDoor");
    registry.Register<EndCoinDoor, CoinDoor>("EndCoinDoor");
    registry.Register<Pipe>("Pipe");
    registry.Register<pipeSpawner>("pipeSpawner");
    // Scripted sequences, cutscene props and staging.
    registry.Register<AmbushTrigger>("AmbushTrigger");
    // The EnemiesGroup values inside this component have no line here. They are plain data,
    // described by their own Reflect through a FieldSet instead of a TypeBuilder.
    registry.Register<GrubbinCelebration>("GrubbinCelebration");
    registry.Register<GoldenGrubbin>("GoldenGrubbin");
    registry.Register<PlayShrugAnimation>("PlayShrugAnimation");
    registry.Register<MoveObjectOnScreen>("MoveObjectOnScreen");
    registry.Register<CrusherHit>("CrusherHit");
    registry.Register<TriggerBananaScreech>("TriggerBananaScreech");
    registry.Register<KYV>("KYV");
}

}  // namespace game
