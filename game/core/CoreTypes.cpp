/*
 * Ties the component classes of the game core to names in the engine's type registry. One function
 * makes all the calls on the registry it is given and keeps no state of its own. A component class
 * of this group that gets no line here is not known to the registry through this function.
 */
#include "game/core/CoreTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "game/core/AudioDoNotDestroy.hpp"
#include "game/core/CameraFollow.hpp"
#include "game/core/CameraZone.hpp"
#include "game/core/ChangeScene.hpp"
#include "game/core/Checkpoint.hpp"
#include "game/core/DestroyGameMusic.hpp"
#include "game/core/FadeInOutScene.hpp"
#include "game/core/FirstTimeCheck.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameOverScript.hpp"
#include "game/core/LevelLoader.hpp"
#include "game/core/LivesCounter.hpp"
#include "game/core/MusicDontDestroy.hpp"
#include "game/core/MusicOverride.hpp"
#include "game/core/PauseableObject.hpp"
#include "game/core/SceneChangerButtonDelay.hpp"
#include "game/core/SceneController.hpp"
#include "game/core/SceneTransition.hpp"

namespace game {

// Each string is spelled like its class, but the compiler does not check this: a mistyped name
// still builds, and renaming a class leaves its registered name as it was.
void RegisterCoreTypes(engine::TypeRegistry& registry) {
    registry.Register<GameManager>("GameManager");
    registry.Register<CameraFollow>("CameraFollow");
    registry.Register<CameraZone>("CameraZone");
    // Scene changes and the fixed screens.
    registry.Register<FadeInOutScene>("FadeInOutScene");
    registry.Register<SceneTransition>("SceneTransition");
    registry.Register<ChangeScene>("ChangeScene");
    registry.Register<LevelLoader>("LevelLoader");
    registry.Register<SceneController>("SceneController");
    registry.Register<FirstTimeCheck>("FirstTimeCheck");
    registry.Register<SceneChangerButtonDelay>("SceneChangerButtonDelay");
    registry.Register<LivesCounter>("LivesCounter");
    registry.Register<GameOverScript>("GameOverScript");
    // Music objects.
    registry.Register<MusicDontDestroy>("MusicDontDestroy");
    registry.Register<AudioDoNotDestroy>("AudioDoNotDestroy");
    registry.Register<DestroyGameMusic>("DestroyGameMusic");
    registry.Register<MusicOverride>("MusicOverride");
    // The music group ends above; these two are objects of the level.
    registry.Register<Checkpoint>("Checkpoint");
    registry.Register<PauseableObject>("PauseableObject");
}

}  // namespace game
