#include "game/ui/StartupThings.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Localization.hpp"
#include "engine/core/PreferenceStore.hpp"
#include "game/ui/RebindSaveLoad.hpp"
#include "game/ui/SettingsKeys.hpp"

namespace game {

void StartupThings::Start() {
    RunStartup(engine());
}

void StartupThings::RunStartup(engine::Engine& engine) {
    if (engine.application().isMobilePlatform()) engine.application().SetTargetFrameRate(60);
    // An unknown code falls back to English inside the selection, with a warning.
    engine.localization().SelectLocale(
        engine.prefs().GetString(SettingsKeys::LanguageKey, SettingsKeys::DefaultLanguage));
    RebindSaveLoad::OnGameStart(engine);
}

}  // namespace game
