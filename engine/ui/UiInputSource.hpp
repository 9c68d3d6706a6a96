#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector2.hpp"

namespace engine {

class EventSystem;
class InputActionAsset;
class InputActionMap;
class InputSystem;

// Feeds the event system on its object from the input layer: navigation, submit and cancel from the
// actions Navigate, Submit and Cancel of an action map ("UI" by default), so they follow rebinding; the
// mouse (moves, buttons, wheel) and every finger on the screen as pointers; typed text and backspace for
// a focused input field. A touch also raises synthetic mouse events in SDL; mouse presses are ignored
// while fingers are down so a tap clicks once.
class UiInputSource : public Component {
  public:
    std::shared_ptr<InputActionAsset> actions;
    std::string actionMap = "UI";

    static void Reflect(TypeBuilder<UiInputSource>& t);
    bool IsGameBehaviour() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    InputSystem* input() const;
    EventSystem* events() const;
    void Subscribe();
    void Unsubscribe();
    void FeedMouse(InputSystem& input, EventSystem& es);
    void FeedTouches(InputSystem& input, EventSystem& es);
    int PointerIdOf(int64_t finger);

    InputActionMap* map_ = nullptr;
    std::map<int64_t, int> fingers_;
    Vector2 lastMouse_{-1.0f, -1.0f};
};

}  // namespace engine
