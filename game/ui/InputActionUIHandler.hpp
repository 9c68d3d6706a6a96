/*
 * Declares the data and the callbacks that tie input actions to interface pictures. A list of
 * bindings pairs each action with one element, and an element carries both its sprites and its
 * listeners. The handlers take the binding as an argument, so one component serves the whole list.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/FieldSet.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector2.hpp"

namespace engine {
class CallbackContext;
class Image;
class InputAction;
class Sprite;
}  // namespace engine

namespace game {

// Shows live input on pictures of the controls menu and hands it on to event lists (the d-pad picture).
class InputActionUIHandler : public engine::Component {
  public:
    struct UIElement {
        engine::Handle<engine::Image> image;
        std::shared_ptr<const engine::Sprite> idleSprite;
        std::shared_ptr<const engine::Sprite> activeSprite;
        // Invoked for value actions, while the bool list below is invoked for button actions; a
        // binding uses one of the two, depending on its action's type.
        engine::EventList<engine::Vector2> onVector2Input;
        engine::EventList<bool> onBooleanInput;
        static void Reflect(engine::FieldSet<UIElement>& f);
    };
    struct ActionUIBinding {
        std::shared_ptr<engine::InputAction> inputActionReference;
        UIElement uiElement;
        static void Reflect(engine::FieldSet<ActionUIBinding>& f);
    };

    // Must keep its size and order while enabled, since the registered callbacks point into it.
    std::vector<ActionUIBinding> actionBindings;

    static void Reflect(engine::TypeBuilder<InputActionUIHandler>& t);
    void OnEnable() override;
    void OnDisable() override;

    void HandleValueInput(ActionUIBinding& binding, const engine::CallbackContext& context);
    void HandleButtonInput(ActionUIBinding& binding, bool pressed);
};

}  // namespace game
