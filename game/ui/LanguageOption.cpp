/*
 * Links a row of buttons to language codes by position and stores the chosen code. Start attaches
 * the clicks, OnEnable selects the button of the stored language, and SetLanguage saves a choice
 * before trying to switch the locale.
 */
#include "game/ui/LanguageOption.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/Localization.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PreferenceStore.hpp"
#include "engine/ui/Button.hpp"
#include "game/ui/SettingsKeys.hpp"

namespace game {

void LanguageOption::Reflect(engine::TypeBuilder<LanguageOption>& t) {
    t.Field("languageButtons", &LanguageOption::languageButtons);
    t.Field("languageCodes", &LanguageOption::languageCodes);
    t.Method("SetLanguage", &LanguageOption::SetLanguage);
}

void LanguageOption::Start() {
    if (languageButtons.size() != languageCodes.size())
        engine::Log::Warning("LanguageOption on '" + gameObject().name() +
                             "': " + std::to_string(languageButtons.size()) + " buttons but " +
                             std::to_string(languageCodes.size()) + " codes; the extra ones are left out");
    // Stops at the shorter list: four buttons with three codes leave the fourth button without a
    // listener.
    const size_t n = std::min(languageButtons.size(), languageCodes.size());
    for (size_t i = 0; i < n; ++i) {
        if (engine::Button* button = languageButtons[i].get()) {
            // Copied into the callback, which runs long after this loop variable is gone.
            const std::string code = languageCodes[i];
            // The life token ties the listener to this component, whose this pointer it captures.
            button->onClick.AddListener(life(), [this, code] { SetLanguage(code); });
        }
    }
}

void LanguageOption::OnEnable() {
    const std::string stored =
        engine().prefs().GetString(SettingsKeys::LanguageKey, SettingsKeys::DefaultLanguage);
    const size_t n = std::min(languageButtons.size(), languageCodes.size());
    for (size_t i = 0; i < n; ++i) {
        // The search goes on after a match, so if a code is listed twice, both buttons are
        // selected in turn.
        if (languageCodes[i] != stored) continue;
        if (engine::Button* button = languageButtons[i].get()) button->Select();
    }
}

void LanguageOption::SetLanguage(const std::string& code) {
    // Saved before the locale check: a code with no available locale is still stored, while the
    // current locale stays active and a warning is logged.
    engine().prefs().SetString(SettingsKeys::LanguageKey, code);
    engine().prefs().Save();
    const std::vector<std::string> locales = engine().localization().availableLocales();
    if (std::find(locales.begin(), locales.end(), code) != locales.end())
        engine().localization().SelectLocale(code);
    else
        engine::Log::Warning("No locale '" + code + "' among the available ones");
}

}  // namespace game
