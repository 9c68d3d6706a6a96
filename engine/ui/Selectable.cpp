/*
 * Tracks whether a widget is hovered, pressed or selected, and moves the selection between
 * widgets. The pointer and selection callbacks only set flags; currentSelectionState derives one
 * state from them on demand, and RefreshVisualState turns it into a tint. A navigation event runs
 * from OnMove through FindByMode, which uses explicit links or the geometric search in
 * FindSelectable, to Select on the target. Select only asks the event system, and hasSelection_
 * follows through OnSelect and OnDeselect.
 */
#include "engine/ui/Selectable.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

void Navigation::Reflect(FieldSet<Navigation>& f) {
    f.Field("mode", &Navigation::mode);
    f.Field("selectOnUp", &Navigation::selectOnUp);
    f.Field("selectOnDown", &Navigation::selectOnDown);
    f.Field("selectOnLeft", &Navigation::selectOnLeft);
    f.Field("selectOnRight", &Navigation::selectOnRight);
}

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable_);
    t.Field("transition", &Selectable::transition);
    t.Field("colors", &Selectable::colors);
    t.Field("targetGraphic", &Selectable::targetGraphic);
    t.Field("navigation", &Selectable::navigation);
    t.Method("Select", &Selectable::Select);
    t.Method("SetInteractable", &Selectable::SetInteractable);
}

void Selectable::Awake() {
    RectTransform::Ensure(gameObject());
    // An assigned graphic is kept; otherwise the one on this same object, if any, takes the tint.
    if (!targetGraphic) targetGraphic = HandleOf(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    // Switched back on while still the current selection: look selected again.
    const EventSystem* es = eventSystem();
    hasSelection_ = es && es->currentSelectedGameObject() == &gameObject();
}

void Selectable::OnDisable() {
    // Cleared so that a widget switched off while hovered or pressed does not come back with that
    // look. The event system's own selection is not touched here, which is why OnEnable asks for
    // it again.
    pointerInside_ = false;
    pointerDown_ = false;
    hasSelection_ = false;
}

RectTransform& Selectable::rectTransform() const {
    return RectTransform::Ensure(gameObject());
}

EventSystem* Selectable::eventSystem() const {
    return EventSystem::current(engine());
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

bool Selectable::IsEligible() const {
    // An object waiting to be destroyed may still be active, so it is ruled out separately.
    return isActiveAndEnabled() && !destroyRequested() && IsInteractable();
}

void Selectable::Select() {
    // Without a current event system this does nothing.
    if (EventSystem* es = eventSystem()) es->SetSelectedGameObject(&gameObject());
}

Selectable* Selectable::FindSelectable(Vector2 direction) const {
    const Vector2 dir = direction.normalized();
    const Vector2 from = rectTransform().WorldBounds().center();
    // First choice: the nearest one lying more along the direction than across it, so a grid moves in
    // line. Else the best of the half-plane: near and well aligned (projection over squared distance).
    Selectable* inLine = nullptr;
    float inLineDistance = Mathf::Infinity;
    Selectable* ahead = nullptr;
    float aheadScore = 0.0f;
    for (Selectable* s : engine().FindObjectsOfType<Selectable>()) {
        // Mode None takes a widget out of the search as a target as well as a starting point.
        if (s == this || !s->IsEligible() || s->navigation.mode == Navigation::Mode::None) continue;
        const Vector2 to = s->rectTransform().WorldBounds().center() - from;
        const float along = Vector2::Dot(dir, to);
        // Skips what lies behind or exactly sideways. It also drops a widget with the same centre,
        // whose zero distance would otherwise be a divisor in the score below.
        if (along <= 0.0f) continue;
        // Size of the 2D cross product: the distance off the line through this centre along dir.
        const float across = std::fabs(dir.x * to.y - dir.y * to.x);
        // Moving right, a widget at offset (10, 3) is in line, as 3 < 10, while one at (4, 5) is
        // not.
        if (across < along && to.magnitude() < inLineDistance) {
            inLineDistance = to.magnitude();
            inLine = s;
        }
        // Those two offsets score 10 / 109 = 0.092 and 4 / 41 = 0.098, so the second leads here,
        // yet the first is returned because an in-line match wins. On equal scores the earlier one
        // found stays.
        if (const float score = along / to.sqrMagnitude(); score > aheadScore) {
            aheadScore = score;
            ahead = s;
        }
    }
    return inLine ? inLine : ahead;
}

Selectable* Selectable::FindByMode(MoveDirection dir) const {
    const Navigation::Mode mode = navigation.mode;
    if (mode == Navigation::Mode::None) return nullptr;
    if (mode == Navigation::Mode::Explicit) {
        Selectable* target = nullptr;
        switch (dir) {
            case MoveDirection::Left:
                target = navigation.selectOnLeft.get();
                break;
            case MoveDirection::Right:
                target = navigation.selectOnRight.get();
                break;
            case MoveDirection::Up:
                target = navigation.selectOnUp.get();
                break;
            case MoveDirection::Down:
                target = navigation.selectOnDown.get();
                break;
            case MoveDirection::None:
                break;
        }
        // An explicit link to a widget that is not eligible ends the move; there is no fallback to
        // the geometric search and no hop to that widget's own link.
        return target && target->IsEligible() ? target : nullptr;
    }
    const bool horizontal = dir == MoveDirection::Left || dir == MoveDirection::Right;
    // The single-axis modes refuse moves on the other axis. The modes left over search
    // geometrically below.
    if (mode == Navigation::Mode::Horizontal && !horizontal) return nullptr;
    if (mode == Navigation::Mode::Vertical && horizontal) return nullptr;
    // Directions follow the element's own rotation, as it is seen on screen.
    const Transform& t = transform();
    switch (dir) {
        case MoveDirection::Left:
            return FindSelectable(t.TransformDirection(Vector3::left()).xy());
        case MoveDirection::Right:
            return FindSelectable(t.TransformDirection(Vector3::right()).xy());
        case MoveDirection::Up:
            return FindSelectable(t.TransformDirection(Vector3::up()).xy());
        case MoveDirection::Down:
            return FindSelectable(t.TransformDirection(Vector3::down()).xy());
        case MoveDirection::None:
            break;
    }
    // Reached for MoveDirection::None, which has no neighbour.
    return nullptr;
}

Selectable* Selectable::FindSelectableOnLeft() const {
    return FindByMode(MoveDirection::Left);
}
Selectable* Selectable::FindSelectableOnRight() const {
    return FindByMode(MoveDirection::Right);
}
Selectable* Selectable::FindSelectableOnUp() const {
    return FindByMode(MoveDirection::Up);
}
Selectable* Selectable::FindSelectableOnDown() const {
    return FindByMode(MoveDirection::Down);
}

void Selectable::Navigate(Selectable* target) {
    // With no usable target the current selection stays as it is.
    if (target && target->IsEligible()) target->Select();
}

void Selectable::OnMove(const AxisEventData& data) {
    if (!IsEligible()) return;
    Navigate(FindByMode(data.moveDir));
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order of these tests is the priority: a disabled widget hides every other state, a press
    // covers selection, and a selected widget does not change its look on hover.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::RefreshVisualState() {
    Graphic* g = targetGraphic.get();
    // Other transitions leave the graphic's tint alone, including one set earlier.
    if (!g || transition != Transition::ColorTint) return;
    Color c = colors.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    const float m = colors.colorMultiplier;
    // The multiplier scales alpha too, so 0.5 also halves the opacity.
    g->SetTint({c.r * m, c.g * m, c.b * m, c.a * m});
}

void Selectable::OnPointerDown(const PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    // Widgets with navigation mode None can be pressed without taking the selection.
    if (IsInteractable() && navigation.mode != Navigation::Mode::None) Select();
    // Set even when not interactable; the Disabled state outranks it, and the pressed look appears
    // if the widget becomes interactable while still held.
    pointerDown_ = true;
}

void Selectable::OnPointerUp(const PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    // Leaving the widget does not clear the press, so it keeps the pressed look until the left
    // button's release arrives or the component is disabled.
    pointerDown_ = false;
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    pointerInside_ = true;
}
void Selectable::OnPointerExit(const PointerEventData&) {
    pointerInside_ = false;
}
void Selectable::OnSelect() {
    hasSelection_ = true;
}
void Selectable::OnDeselect() {
    hasSelection_ = false;
}

}  // namespace engine
