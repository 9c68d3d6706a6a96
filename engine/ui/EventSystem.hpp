#pragma once

#include <map>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "engine/ui/UiEventHandlers.hpp"

namespace engine {

class Engine;

// The current selection and the routing of UI input: navigation, submit and cancel go to the selected
// object; pointers go to the topmost raycast target under them. Input arrives through the calls below
// (from the input adapter or from tests); held navigation repeats in Update, on unscaled time.
class EventSystem : public Component {
  public:
    Handle<GameObject> firstSelectedGameObject;
    bool sendNavigationEvents = true;
    float dragThreshold = 10.0f;
    float repeatDelay = 0.5f;
    float repeatRate = 0.1f;
    // Stick values below this do not navigate.
    float moveDeadzone = 0.5f;

    static void Reflect(TypeBuilder<EventSystem>& t);
    bool IsGameBehaviour() const override { return false; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // The first switched-on event system of the scene; nullptr when there is none.
    static EventSystem* current(Engine& engine);

    // --- selection ---
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Sends deselect to the old object's components and select to the new one's. A request made while one
    // change is being delivered is refused with a warning.
    void SetSelectedGameObject(GameObject* object);
    // True while the deselect and select events of one change are delivered.
    bool alreadySelecting() const { return selecting_; }

    // --- navigation, submit, cancel ---
    // One move of the selection (or of the selected widget's value).
    void Navigate(MoveDirection direction);
    // The held value of the navigation input: moves at once, then repeats while held.
    void SetNavigationInput(Vector2 value);
    void Submit();
    void Cancel();

    // --- pointers (screen pixels, y up; -1 is the mouse, touches use finger indexes) ---
    void PointerMove(Vector2 position, int pointerId = -1);
    void PointerDown(Vector2 position, int pointerId = -1, PointerButton button = PointerButton::Left);
    void PointerUp(Vector2 position, int pointerId = -1, PointerButton button = PointerButton::Left);
    void Scroll(Vector2 position, Vector2 delta, int pointerId = -1);
    // The object under a pointer; nullptr when none (or the pointer is unknown).
    GameObject* PointerOver(int pointerId = -1) const;
    bool IsPointerOverGameObject(int pointerId = -1) const { return PointerOver(pointerId) != nullptr; }
    const PointerEventData* pointerData(int pointerId = -1) const;

    // --- text entry, for the focused input field ---
    void TypeText(const std::string& utf8);
    void Backspace();

  private:
    static MoveDirection DirectionOf(Vector2 value, float deadzone);
    PointerEventData& PointerState(int pointerId);
    GameObject* RaycastTop(Vector2 position) const;
    void MovePointer(PointerEventData& data, Vector2 position);
    void ProcessDrag(PointerEventData& data);
    void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
    void DeselectIfSelectionChanged(GameObject* pressed);

    Handle<GameObject> selected_;
    Handle<GameObject> lastSelected_;
    bool selecting_ = false;
    std::map<int, PointerEventData> pointers_;
    MoveDirection heldDirection_ = MoveDirection::None;
    Vector2 heldValue_;
    double nextRepeat_ = 0.0;
};

}  // namespace engine
