/*
 * Turns raw pointer, navigation and text input into handler calls on UI objects. Selection is a
 * single handle, changed through SetSelectedGameObject, and navigation, submit, cancel and typing
 * start from it. Each pointer has a record in pointers_ that carries a press from PointerDown
 * through movement to PointerUp: the down call fixes the press and drag targets, moves update
 * hover and may start a drag, and the up call decides on a click and clears the press. Update
 * keeps the mouse hover current and repeats a held direction. Handlers run in the middle of these
 * steps, so the order in which state is written decides what they see.
 */
#include "engine/ui/EventSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/ExecuteEvents.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiModule.hpp"

namespace engine {

namespace {

// Measured from one press to the next, not from release to press.
constexpr double DoubleClickSeconds = 0.3;

bool IsEligibleSelection(GameObject* object) {
    // An object waiting to be destroyed is turned down as well, since its handle may still
    // resolve.
    if (!object || !object->activeInHierarchy() || object->destroyRequested()) return false;
    const auto* s = object->GetComponent<Selectable>();
    return s && s->IsEligible();
}

bool Contains(const std::vector<Handle<GameObject>>& list, const GameObject* object) {
    return std::any_of(list.begin(), list.end(),
                       [&](const Handle<GameObject>& h) { return h.get() == object; });
}

}  // namespace

void EventSystem::Reflect(TypeBuilder<EventSystem>& t) {
    t.Field("firstSelectedGameObject", &EventSystem::firstSelectedGameObject);
    t.Field("sendNavigationEvents", &EventSystem::sendNavigationEvents);
    t.Field("dragThreshold", &EventSystem::dragThreshold);
    t.Field("repeatDelay", &EventSystem::repeatDelay);
    t.Field("repeatRate", &EventSystem::repeatRate);
    t.Field("moveDeadzone", &EventSystem::moveDeadzone);
}

void EventSystem::Awake() {
    engine().Module<UiModule>();
}
void EventSystem::OnEnable() {
    engine().Module<UiModule>().AddEventSystem(*this);
}
void EventSystem::OnDisable() {
    // The module may be absent at this point, so it is looked up and checked.
    if (auto* ui = engine().FindModule<UiModule>()) ui->RemoveEventSystem(*this);
    // Forgetting the held direction stops an old hold from repeating after a re-enable; the next
    // input counts as a fresh press.
    heldDirection_ = MoveDirection::None;
}

void EventSystem::Start() {
    // A selection made before Start is kept.
    if (!selected_ && firstSelectedGameObject) SetSelectedGameObject(firstSelectedGameObject.get());
}

EventSystem* EventSystem::current(Engine& engine) {
    const UiModule* ui = engine.FindModule<UiModule>();
    return ui ? ui->eventSystem() : nullptr;
}

// --- selection ---

void EventSystem::SetSelectedGameObject(GameObject* object) {
    // An OnSelect or OnDeselect handler that changes the selection would re-enter this method
    // halfway through a change.
    if (selecting_) {
        Log::Warning("Attempting to select " + (object ? object->name() : std::string("nothing")) +
                     " while already selecting an object.");
        return;
    }
    if (object == selected_.get()) return;
    selecting_ = true;
    if (GameObject* old = selected_.get())
        ExecuteEvents::Execute<DeselectHandler>(old, [](DeselectHandler& h) { h.OnDeselect(); });
    // Replaced after the deselect event, so during OnDeselect the current selection is still the
    // old object, and during OnSelect it is the new one.
    selected_ = HandleOf(object);
    if (object) {
        // Not touched when the selection is cleared, which lets Navigate return to this object
        // later.
        lastSelected_ = selected_;
        ExecuteEvents::Execute<SelectHandler>(object, [](SelectHandler& h) { h.OnSelect(); });
    }
    selecting_ = false;
}

// --- navigation ---

MoveDirection EventSystem::DirectionOf(Vector2 value, float deadzone) {
    if (value.magnitude() < deadzone) return MoveDirection::None;
    // An exact diagonal counts as vertical: (0.7, 0.7) gives Up.
    if (std::fabs(value.x) > std::fabs(value.y))
        return value.x > 0.0f ? MoveDirection::Right : MoveDirection::Left;
    return value.y > 0.0f ? MoveDirection::Up : MoveDirection::Down;
}

void EventSystem::Navigate(MoveDirection direction) {
    if (!sendNavigationEvents || direction == MoveDirection::None) return;
    GameObject* from = selected_.get();
    if (!from || !from->activeInHierarchy()) {
        // Nothing to move from: come back to the last selection, else the scene's first one.
        if (IsEligibleSelection(lastSelected_.get()))
            SetSelectedGameObject(lastSelected_.get());
        else if (IsEligibleSelection(firstSelectedGameObject.get()))
            SetSelectedGameObject(firstSelectedGameObject.get());
        // This move is spent on restoring the selection; the next one moves on from there.
        return;
    }
    AxisEventData data;
    data.moveDir = direction;
    switch (direction) {
        case MoveDirection::Left:
            data.moveVector = Vector2::left();
            break;
        case MoveDirection::Right:
            data.moveVector = Vector2::right();
            break;
        case MoveDirection::Up:
            data.moveVector = Vector2::up();
            break;
        case MoveDirection::Down:
            data.moveVector = Vector2::down();
            break;
        case MoveDirection::None:
            break;
    }
    ExecuteEvents::Execute<MoveHandler>(from, [&](MoveHandler& h) { h.OnMove(data); });
}

void EventSystem::SetNavigationInput(Vector2 value) {
    heldValue_ = value;
    const MoveDirection dir = DirectionOf(value, moveDeadzone);
    // The same direction may be reported each frame without restarting the delay. Letting go sets
    // None, so pressing the same way again moves at once.
    if (dir == heldDirection_) return;
    heldDirection_ = dir;
    if (dir == MoveDirection::None) return;
    // With the default timing, a press at 10.0 s moves at 10.0, then at about 10.5, 10.6 and 10.7
    // while held.
    nextRepeat_ = engine().time().unscaledTimeAsDouble() + repeatDelay;
    Navigate(dir);
}

void EventSystem::Submit() {
    if (GameObject* s = selected_.get())
        ExecuteEvents::Execute<SubmitHandler>(s, [](SubmitHandler& h) { h.OnSubmit(); });
}

void EventSystem::Cancel() {
    if (GameObject* s = selected_.get())
        ExecuteEvents::Execute<CancelHandler>(s, [](CancelHandler& h) { h.OnCancel(); });
}

void EventSystem::Update() {
    // The UI may have moved under a still mouse.
    if (auto it = pointers_.find(-1); it != pointers_.end())
        HandleEnterExit(it->second, RaycastTop(it->second.position));
    if (heldDirection_ == MoveDirection::None) return;
    const double now = engine().time().unscaledTimeAsDouble();
    // The small tolerance lets a frame that lands on the repeat time count despite rounding.
    if (now + 1e-6 < nextRepeat_) return;
    nextRepeat_ += repeatRate;
    // Stepping from the schedule keeps the rate even, but missed repeats are dropped after a long
    // frame: due at 10.5 and now 10.9, the next is 11.0 rather than 10.6. At most one repeat is
    // sent per frame.
    if (nextRepeat_ <= now) nextRepeat_ = now + repeatRate;
    Navigate(heldDirection_);
}

// --- pointers ---

PointerEventData& EventSystem::PointerState(int pointerId) {
    auto [it, added] = pointers_.try_emplace(pointerId);
    if (added) it->second.pointerId = pointerId;
    return it->second;
}

// Unlike PointerState this does not create a record, so asking about an unknown pointer leaves no
// trace.
const PointerEventData* EventSystem::pointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

GameObject* EventSystem::PointerOver(int pointerId) const {
    const PointerEventData* data = pointerData(pointerId);
    return data ? data->pointerEnter.get() : nullptr;
}

GameObject* EventSystem::RaycastTop(Vector2 position) const {
    UiModule* ui = engine().FindModule<UiModule>();
    if (!ui) return nullptr;
    const auto hits = ui->RaycastAll(position);
    return hits.empty() ? nullptr : hits.front();
}

// Compares the old and new chains from the hit object up to its root and notifies just the
// differences. Moving between two buttons in one panel sends exit to the first and enter to the
// second, and the panel hears nothing.
void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
    std::vector<Handle<GameObject>> chain;
    for (Transform* t = newEnter ? &newEnter->transform() : nullptr; t; t = t->parent())
        chain.push_back(HandleOf(&t->gameObject()));
    // Copied because data.hovered is overwritten before the events go out, so handlers already see
    // the new hover state.
    const std::vector<Handle<GameObject>> old = data.hovered;
    data.pointerEnter = HandleOf(newEnter);
    data.hovered = chain;
    for (const Handle<GameObject>& h : old) {
        // Resolved again for each event, since an earlier handler may have destroyed the object.
        GameObject* go = h.get();
        if (go && !Contains(chain, go))
            ExecuteEvents::Execute<PointerExitHandler>(go,
                                                       [&](PointerExitHandler& e) { e.OnPointerExit(data); });
    }
    for (const Handle<GameObject>& h : chain) {
        GameObject* go = h.get();
        if (go && !Contains(old, go))
            ExecuteEvents::Execute<PointerEnterHandler>(
                go, [&](PointerEnterHandler& e) { e.OnPointerEnter(data); });
    }
}

void EventSystem::DeselectIfSelectionChanged(GameObject* pressed) {
    GameObject* selectable = ExecuteEvents::GetEventHandler<SelectHandler>(pressed);
    // Pressing the object that is already selected keeps it selected; pressing something else
    // clears the selection.
    if (selectable != selected_.get()) SetSelectedGameObject(nullptr);
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.get();
    if (!drag) return;
    // Distance is taken from the press point and must exceed the threshold: at 10, a move of
    // exactly 10 pixels is not yet a drag. Once started, the drag goes on even if the pointer
    // returns.
    if (!data.dragging && (data.position - data.pressPosition).magnitude() > dragThreshold) {
        ExecuteEvents::Execute<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    if (!data.dragging) return;
    // A drag taken by another object (a scroll view behind a button) ends the press: no click follows.
    if (GameObject* press = data.pointerPress.get(); press && press != drag) {
        // The pressed object gets its release now. Clearing pointerPress afterwards makes this
        // happen once and keeps PointerUp from sending a second release.
        ExecuteEvents::Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress.reset();
        data.rawPointerPress.reset();
    }
    ExecuteEvents::Execute<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(data); });
}

void EventSystem::MovePointer(PointerEventData& data, Vector2 position) {
    // Must come before the position is overwritten, as it needs the previous one.
    data.delta = position - data.position;
    data.position = position;
    // The mouse hovers with or without a button; a finger needs to be pressed. Hover is updated
    // before the drag, so drag handlers see the object now under the pointer.
    if (data.pointerId < 0 || data.pressed) HandleEnterExit(data, RaycastTop(position));
    if (data.pressed) ProcessDrag(data);
}

void EventSystem::PointerMove(Vector2 position, int pointerId) {
    if (pointerId >= 0 && !pointers_.count(pointerId)) return;  // a finger counts only while it touches
    MovePointer(PointerState(pointerId), position);
}

void EventSystem::PointerDown(Vector2 position, int pointerId, PointerButton button) {
    PointerEventData& data = PointerState(pointerId);
    if (data.pressed) PointerUp(data.position, pointerId, data.button);
    data.delta = position - data.position;
    data.position = position;
    data.pressPosition = position;
    data.button = button;
    data.pressed = true;
    data.dragging = false;
    data.eligibleForClick = true;
    GameObject* hit = RaycastTop(position);
    HandleEnterExit(data, hit);
    // Done before the down event, so a handler that selects its own object there has the last
    // word.
    DeselectIfSelectionChanged(hit);
    // Without a down handler the click handler becomes the press target, so objects that handle
    // just clicks can still be clicked.
    GameObject* pressed = ExecuteEvents::GetEventHandler<PointerDownHandler>(hit);
    if (pressed)
        ExecuteEvents::Execute<PointerDownHandler>(pressed,
                                                   [&](PointerDownHandler& h) { h.OnPointerDown(data); });
    else
        pressed = ExecuteEvents::GetEventHandler<PointerClickHandler>(hit);
    const double now = engine().time().unscaledTimeAsDouble();
    // Each press is compared with the one before: presses on one object at 0, 0.2 and 0.4 s count
    // 1, 2 and 3, although the third is 0.4 s after the first.
    if (pressed && pressed == data.lastPress.get() && now - data.clickTime < DoubleClickSeconds)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;
    data.pointerPress = HandleOf(pressed);
    data.lastPress = data.pointerPress;
    data.rawPointerPress = HandleOf(hit);
    // Chosen at press time and separately from the press target, so the two can be different
    // objects; ProcessDrag settles which one keeps the pointer.
    data.pointerDrag = HandleOf(ExecuteEvents::GetEventHandler<DragHandler>(hit));
}

void EventSystem::PointerUp(Vector2 position, int pointerId, PointerButton button) {
    auto it = pointers_.find(pointerId);
    // Releases of an unknown pointer, an unpressed one or a different button are ignored.
    if (it == pointers_.end() || !it->second.pressed || it->second.button != button) return;
    PointerEventData& data = it->second;
    // Delivers the last stretch of movement first, so the drag and hover state match the release
    // point.
    if (position != data.position) MovePointer(data, position);
    GameObject* hit = RaycastTop(position);
    if (GameObject* press = data.pointerPress.get()) {
        ExecuteEvents::Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
        // A click needs the release to lead to the same object as the press, and it follows the up
        // event. Sliding off a button before letting go gives no click.
        if (data.eligibleForClick && press == ExecuteEvents::GetEventHandler<PointerClickHandler>(hit))
            ExecuteEvents::Execute<PointerClickHandler>(
                press, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
    }
    // A drag target that never passed the threshold had no begin event, so it gets no end event.
    if (GameObject* drag = data.pointerDrag.get(); drag && data.dragging)
        ExecuteEvents::Execute<EndDragHandler>(drag, [&](EndDragHandler& h) { h.OnEndDrag(data); });
    // Cleared after the events, because handlers may still read the press state. lastPress,
    // clickTime and clickCount stay, as the mouse's next press is counted against them.
    data.pressed = false;
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress.reset();
    data.rawPointerPress.reset();
    data.pointerDrag.reset();
    if (pointerId >= 0) {
        // A lifted finger leaves whatever it was over.
        HandleEnterExit(data, nullptr);
        pointers_.erase(pointerId);
        return;
    }
    HandleEnterExit(data, hit);
}

void EventSystem::Scroll(Vector2 position, Vector2 delta, int pointerId) {
    PointerEventData& data = PointerState(pointerId);
    if (position != data.position) MovePointer(data, position);
    data.scrollDelta = delta;
    GameObject* target = ExecuteEvents::GetEventHandler<ScrollHandler>(RaycastTop(position));
    ExecuteEvents::Execute<ScrollHandler>(target, [&](ScrollHandler& h) { h.OnScroll(data); });
    // Reset so that later events for this pointer do not carry an old scroll amount.
    data.scrollDelta = {};
    // Drops a record that may exist just for this scroll. It has no hover to undo, since
    // MovePointer skips hover for an unpressed finger.
    if (pointerId >= 0 && !data.pressed) pointers_.erase(pointerId);
}

// --- text entry ---

void EventSystem::TypeText(const std::string& utf8) {
    // Text goes to the selected input field while it has focus; otherwise it is dropped.
    GameObject* s = selected_.get();
    if (auto* field = s ? s->GetComponent<InputField>() : nullptr; field && field->isFocused())
        field->AppendText(utf8);
}

void EventSystem::Backspace() {
    GameObject* s = selected_.get();
    if (auto* field = s ? s->GetComponent<InputField>() : nullptr; field && field->isFocused())
        field->Backspace();
}

}  // namespace engine
