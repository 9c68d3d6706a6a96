/*
 * Connects input actions to pictures and event lists for as long as the component is enabled.
 * Enabling registers a performed and a canceled callback for each usable binding, and disabling
 * removes them by the same key. Each callback leads to one of two handlers, which first invoke the
 * binding's event list and then choose the idle or active sprite.
 */
#include "game/ui/InputActionUIHandler.hpp"

#include "engine/input/CallbackContext.hpp"
#include "engine/input/InputAction.hpp"
#include "engine/input/InputCodecs.hpp"
#include "engine/input/InputValueTypeError.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"

namespace game {

void InputActionUIHandler::UIElement::Reflect(engine::FieldSet<UIElement>& f) {
    f.Field("image", &UIElement::image);
    f.Field("idleSprite", &UIElement::idleSprite);
    f.Field("activeSprite", &UIElement::activeSprite);
    f.Field("onVector2Input", &UIElement::onVector2Input);
    f.Field("onBooleanInput", &UIElement::onBooleanInput);
}

void InputActionUIHandler::ActionUIBinding::Reflect(engine::FieldSet<ActionUIBinding>& f) {
    f.Field("inputActionReference", &ActionUIBinding::inputActionReference);
    f.Field("uiElement", &ActionUIBinding::uiElement);
}

void InputActionUIHandler::Reflect(engine::TypeBuilder<InputActionUIHandler>& t) {
    t.Field("actionBindings", &InputActionUIHandler::actionBindings);
}

void InputActionUIHandler::OnEnable() {
    for (ActionUIBinding& binding : actionBindings) {
        engine::InputAction* action = binding.inputActionReference.get();
        if (!action) continue;
        // Registered under this binding's address, so enabling again replaces rather than doubles.
        const void* key = &binding;
        switch (action->type()) {
            case engine::InputActionType::Value:
                // The callbacks keep a reference to the binding, and its address is the key. The
                // vector must therefore not grow, shrink or be reordered between enabling and
                // disabling.
                action->performed.Add(key, [this, &binding](const engine::CallbackContext& c) {
                    HandleValueInput(binding, c);
                });
                // Cancel goes through the same handler: the value is read again, so a control back
                // at zero sends a zero vector and gets the idle sprite.
                action->canceled.Add(key, [this, &binding](const engine::CallbackContext& c) {
                    HandleValueInput(binding, c);
                });
                break;
            case engine::InputActionType::Button:
                action->performed.Add(key, [this, &binding](const engine::CallbackContext&) {
                    HandleButtonInput(binding, true);
                });
                action->canceled.Add(key, [this, &binding](const engine::CallbackContext&) {
                    HandleButtonInput(binding, false);
                });
                break;
            case engine::InputActionType::PassThrough:
                // Continues the outer loop, so an action of this type gets no callbacks and is not
                // enabled here.
                continue;
        }
        action->Enable();
    }
}

// Only the callbacks are taken away; the action itself stays enabled.
void InputActionUIHandler::OnDisable() {
    for (ActionUIBinding& binding : actionBindings) {
        engine::InputAction* action = binding.inputActionReference.get();
        if (!action) continue;
        action->performed.Remove(&binding);
        action->canceled.Remove(&binding);
    }
}

void InputActionUIHandler::HandleValueInput(ActionUIBinding& binding,
                                            const engine::CallbackContext& context) {
    UIElement& element = binding.uiElement;
    engine::Vector2 v;
    // A two-axis read is tried first. If the action holds another type, it is read as a float and
    // becomes the x part: 0.5 turns into (0.5, 0).
    try {
        v = context.ReadValue<engine::Vector2>();
    } catch (const engine::InputValueTypeError&) {
        v = {context.ReadValue<float>(), 0.0f};
    }
    element.onVector2Input.Invoke(v);
    // Compares the squared length, which avoids a square root: the limit 1e-10 means a length of
    // 0.00001. An input of (0.01, 0) gives 0.0001 and shows the active sprite.
    if (engine::Image* image = element.image.get())
        image->sprite = (v.x * v.x + v.y * v.y) < 1e-10f ? element.idleSprite : element.activeSprite;
}

void InputActionUIHandler::HandleButtonInput(ActionUIBinding& binding, bool pressed) {
    UIElement& element = binding.uiElement;
    element.onBooleanInput.Invoke(pressed);
    if (engine::Image* image = element.image.get())
        image->sprite = pressed ? element.activeSprite : element.idleSprite;
}

}  // namespace game
