/*
 * Reads the application's version once at start and writes it into the Text on the same object, or
 * logs an error if there is none.
 */
#include "game/ui/TitleVersionNumber.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Text.hpp"

namespace game {

void TitleVersionNumber::Start() {
    engine::Text* label = GetComponent<engine::Text>();
    if (!label) {
        engine::Log::Error(ToString() + ": no Text on its object; the version is not shown");
        return;
    }
    label->SetText("Version " + engine().application().version());
}

}  // namespace game
