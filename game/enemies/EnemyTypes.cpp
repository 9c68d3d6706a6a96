/*
 * Ties enemy classes to the text names they are registered under, with the parent class as a
 * second template argument where one is given. It works only on the registry passed in and keeps
 * no state of its own.
 */
#include "game/enemies/EnemyTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "game/enemies/EnemyAI.hpp"
#include "game/enemies/EnemyChildOnScreenDetect.hpp"
#include "game/enemies/FallingSpike.hpp"
#include "game/enemies/GiantPondrak.hpp"
#include "game/enemies/Grubbin.hpp"
#include "game/enemies/HappyGrubbin.hpp"
#include "game/enemies/KnockAwayOnStompEnemy.hpp"
#include "game/enemies/LavaBubble.hpp"
#include "game/enemies/Magic.hpp"
#include "game/enemies/NormalGrubbinBoss.hpp"
#include "game/enemies/PlaytimeController.hpp"
#include "game/enemies/Pondrak.hpp"
#include "game/enemies/TinyGrubbinFlee.hpp"
#include "game/enemies/Wheelox.hpp"
#include "game/enemies/WizardGrubbin.hpp"

namespace game {

void RegisterEnemyTypes(engine::TypeRegistry& registry) {
    // EnemyAI stands ahead of the kinds that name it as parent, as Grubbin does ahead of
    // WizardGrubbin.
    registry.Register<EnemyAI, ObjectPhysics>("EnemyAI");
    registry.Register<EnemyChildOnScreenDetect>("EnemyChildOnScreenDetect");
    // Walking and simple enemies.
    registry.Register<Grubbin, EnemyAI>("Grubbin");
    // Registered without a parent argument, as are TinyGrubbinFlee and EnemyChildOnScreenDetect.
    registry.Register<HappyGrubbin>("HappyGrubbin");
    registry.Register<KnockAwayOnStompEnemy, EnemyAI>("KnockAwayOnStompEnemy");
    registry.Register<PlaytimeController, EnemyAI>("PlaytimeController");
    registry.Register<Wheelox, EnemyAI>("Wheelox");
    registry.Register<LavaBubble, EnemyAI>("LavaBubble");
    registry.Register<Pondrak, EnemyAI>("Pondrak");
    registry.Register<FallingSpike, EnemyAI>("FallingSpike");
    // Bosses.
    registry.Register<NormalGrubbinBoss, EnemyAI>("NormalGrubbinBoss");
    // Names Grubbin as its parent, where the other bosses name EnemyAI directly.
    registry.Register<WizardGrubbin, Grubbin>("WizardGrubbin");
    registry.Register<Magic, EnemyAI>("Magic");
    registry.Register<GiantPondrak, EnemyAI>("GiantPondrak");
    // Scripted walkers.
    registry.Register<TinyGrubbinFlee>("TinyGrubbinFlee");
}

}  // namespace game
