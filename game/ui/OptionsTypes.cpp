/*
 * Ties the options screens' component classes to string names in the type registry, in one
 * function that has to run before those names can be looked up.
 */
#include "game/ui/OptionsTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "game/ui/AudioManager.hpp"
#include "game/ui/DPadHighlighter.hpp"
#include "game/ui/DraggableMobileButton.hpp"
#include "game/ui/GameSettings.hpp"
#include "game/ui/InputActionUIHandler.hpp"
#include "game/ui/LanguageOption.hpp"
#include "game/ui/MobileControlButton.hpp"
#include "game/ui/MobileControlRebinding.hpp"
#include "game/ui/MobileControls.hpp"
#include "game/ui/OptionsGameManager.hpp"
#include "game/ui/RebindActionUI.hpp"
#include "game/ui/RebindOverlay.hpp"
#include "game/ui/RebindSaveLoad.hpp"
#include "game/ui/RebindSettings.hpp"
#include "game/ui/UnpauseBlockingWindow.hpp"

namespace game {

// Register is instantiated with each class, which is why this source includes all their headers
// while its own header only forward-declares the registry. A new options component needs both an
// include and a line here.
void RegisterOptionsTypes(engine::TypeRegistry& registry) {
    // The string is separate from the C++ identifier, and the compiler does not check that they
    // agree. Renaming a class leaves its registered name unchanged unless the string is edited
    // too.
    registry.Register<RebindSaveLoad>("RebindSaveLoad");
    registry.Register<RebindActionUI>("RebindActionUI");
    registry.Register<RebindSettings>("RebindSettings");
    registry.Register<RebindOverlay>("RebindOverlay");
    registry.Register<UnpauseBlockingWindow>("UnpauseBlockingWindow");
    registry.Register<InputActionUIHandler>("InputActionUIHandler");
    registry.Register<DPadHighlighter>("DPadHighlighter");
    registry.Register<MobileControlButton>("MobileControlButton");
    registry.Register<MobileControls>("MobileControls");
    registry.Register<MobileControlRebinding>("MobileControlRebinding");
    registry.Register<DraggableMobileButton>("DraggableMobileButton");
    registry.Register<GameSettings>("GameSettings");
    registry.Register<LanguageOption>("LanguageOption");
    registry.Register<AudioManager>("AudioManager");
    registry.Register<OptionsGameManager>("OptionsGameManager");
}

}  // namespace game
