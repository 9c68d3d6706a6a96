/*
 * Polls named input buttons each frame and invokes the target button's click list when one goes
 * down.
 */
#include "game/ui/KeyPressButtonActivator.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/Button.hpp"

namespace game {

void KeyPressButtonActivator::Reflect(engine::TypeBuilder<KeyPressButtonActivator>& t) {
    t.Field("targetButton", &KeyPressButtonActivator::targetButton);
    t.Field("inputButtonNames", &KeyPressButtonActivator::inputButtonNames);
}

void KeyPressButtonActivator::Start() {
    // Only reports the missing target; Update makes its own check and returns early.
    if (!targetButton) engine::Log::Error(ToString() + ": targetButton is not set; no key clicks anything");
}

void KeyPressButtonActivator::Update() {
    engine::Button* button = targetButton.get();
    if (!button) return;
    const engine::InputSystem& input = engine().Module<engine::InputSystem>();
    // Each name is tested separately, so two listed names going down in the same frame invoke the
    // click list twice.
    for (const std::string& name : inputButtonNames)
        if (input.GetButtonDown(name)) button->onClick.Invoke();
}

}  // namespace game
