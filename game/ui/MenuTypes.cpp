/*
 * Enters the menu component types in the type registry, each under a string equal to its class
 * name. The strings are literals, so renaming a class leaves its registered name unchanged until
 * the string is edited as well.
 */
#include "game/ui/MenuTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "game/ui/AnimatorIcon.hpp"
#include "game/ui/CircleTransition.hpp"
#include "game/ui/DemoScreenEffects.hpp"
#include "game/ui/DiscordManager.hpp"
#include "game/ui/IntroLevel.hpp"
#include "game/ui/Keyhole.hpp"
#include "game/ui/LevelButton.hpp"
#include "game/ui/LevelSelectionManager.hpp"
#include "game/ui/ModifiersSettings.hpp"
#include "game/ui/SecretCommandToggle.hpp"
#include "game/ui/SettingsApply.hpp"
#include "game/ui/StartupThings.hpp"
#include "game/ui/SwipeController.hpp"

namespace game {

// Works only on the registry passed in and keeps no state here. A further menu type needs its
// header included above and one more call with a name of its own.
void RegisterMenuTypes(engine::TypeRegistry& registry) {
    registry.Register<StartupThings>("StartupThings");
    registry.Register<SettingsApply>("SettingsApply");
    registry.Register<LevelSelectionManager>("LevelSelectionManager");
    registry.Register<LevelButton>("LevelButton");
    registry.Register<AnimatorIcon>("AnimatorIcon");
    registry.Register<SwipeController>("SwipeController");
    registry.Register<ModifiersSettings>("ModifiersSettings");
    registry.Register<IntroLevel>("IntroLevel");
    registry.Register<SecretCommandToggle>("SecretCommandToggle");
    registry.Register<DiscordManager>("DiscordManager");
    // Screen transitions and the iris.
    registry.Register<Keyhole>("Keyhole");
    registry.Register<DemoScreenEffects>("DemoScreenEffects");
    registry.Register<CircleTransition>("CircleTransition");
}

}  // namespace game
