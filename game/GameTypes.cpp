/*
 * Registers the game's component types under the names that scenes and templates use. It first
 * hands the registry to the registration functions of the separate areas, then registers the
 * remaining abilities, shots, usable objects, shells and hazards directly. Both game set-up and
 * the scene fuzzing entry run it on a new engine's registry before a scene is loaded, so a type
 * added here reaches both.
 */
#include "game/GameTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "game/core/CoreTypes.hpp"
#include "game/enemies/EnemyTypes.hpp"
#include "game/level/LevelTypes.hpp"
#include "game/level/PlatformTypes.hpp"
#include "game/physics/PhysicsTypes.hpp"
#include "game/player/PlayerTypes.hpp"
#include "game/ui/MenuTypes.hpp"
#include "game/ui/OptionsTypes.hpp"

// Abilities, shots, the ice block, usable and pushable objects.
#include "game/enemies/Fireball.hpp"
#include "game/enemies/IceBlock.hpp"
#include "game/enemies/Iceball.hpp"
#include "game/enemies/ObjectDefeatEnemies.hpp"
#include "game/level/KickCoinArea.hpp"
#include "game/level/LeverController.hpp"
#include "game/level/Pushable.hpp"
#include "game/level/UseableObject.hpp"
#include "game/player/CapeAttack.hpp"
#include "game/player/FirePower.hpp"

// Shells, walking bombs, projectile enemies and hazards.
#include "game/enemies/Arrow.hpp"
#include "game/enemies/Dartfin.hpp"
#include "game/enemies/Fusebug.hpp"
#include "game/enemies/OpeningDoorTortlin.hpp"
#include "game/enemies/TortlinController.hpp"
#include "game/level/Banana.hpp"
#include "game/level/BigSpikeWOS.hpp"
#include "game/level/Burner.hpp"
#include "game/level/Cannon.hpp"
#include "game/level/DamageEffect.hpp"
#include "game/level/DamagingCustomDeath.hpp"
#include "game/level/Firebar.hpp"
#include "game/level/SpikeyHazard.hpp"
#include "game/level/SpineController.hpp"
#include "game/level/fireRotation.hpp"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& registry) {
    // Each area of the game adds its own registration here.
    RegisterCoreTypes(registry);
    // PimboAbility, ObjectPhysics and EnemyAI serve as parents further down, yet no direct line
    // here registers them; keep these area calls ahead of the lines that name them.
    RegisterLevelTypes(registry);
    RegisterPlayerTypes(registry);
    RegisterObjectPhysicsTypes(registry);
    RegisterEnemyTypes(registry);
    // Menus, settings and presentation.
    RegisterMenuTypes(registry);
    // Controls, on-screen controls and the options pages.
    RegisterOptionsTypes(registry);
    // Movers, bouncers, vines, swings and special blocks.
    RegisterPlatformTypes(registry);
    // Abilities, shots, the ice block, usable and pushable objects.
    registry.Register<CapeAttack, PimboAbility>("CapeAttack");
    registry.Register<FirePower, PimboAbility>("FirePower");
    registry.Register<Fireball, ObjectPhysics>("Fireball");
    // Iceball's parent is Fireball, itself a child of ObjectPhysics, so this line follows
    // Fireball's.
    registry.Register<Iceball, Fireball>("Iceball");
    registry.Register<IceBlock, ObjectPhysics>("IceBlock");
    registry.Register<ObjectDefeatEnemies>("ObjectDefeatEnemies");
    registry.Register<UseableObject>("UseableObject");
    // The lever and the coin area both hang off UseableObject, registered just above.
    registry.Register<LeverController, UseableObject>("LeverController");
    registry.Register<KickCoinArea, UseableObject>("KickCoinArea");
    registry.Register<Pushable>("Pushable");
    // Shells, walking bombs, projectile enemies and hazards.
    registry.Register<TortlinController, EnemyAI>("TortlinController");
    // A second-level child again: OpeningDoorTortlin, then TortlinController, then EnemyAI. Arrow
    // sits under Dartfin in the same way.
    registry.Register<OpeningDoorTortlin, TortlinController>("OpeningDoorTortlin");
    registry.Register<Fusebug, EnemyAI>("Fusebug");
    registry.Register<Dartfin, EnemyAI>("Dartfin");
    registry.Register<Arrow, Dartfin>("Arrow");
    // From here on the types are registered without a parent, so their order among themselves
    // carries no parent-before-child rule.
    registry.Register<Cannon>("Cannon");
    registry.Register<Burner>("Burner");
    registry.Register<Firebar>("Firebar");
    // The name keeps the class's lower-case first letter; content that refers to it must spell it
    // the same way.
    registry.Register<fireRotation>("fireRotation");
    registry.Register<SpikeyHazard>("SpikeyHazard");
    registry.Register<DamagingCustomDeath>("DamagingCustomDeath");
    registry.Register<DamageEffect>("DamageEffect");
    registry.Register<Banana>("Banana");
    registry.Register<BigSpikeWOS>("BigSpikeWOS");
    registry.Register<SpineController>("SpineController");
}

}  // namespace game
