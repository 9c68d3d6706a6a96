#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/ui/ColorBlock.hpp"
#include "engine/ui/Navigation.hpp"
#include "engine/ui/UiEventHandlers.hpp"

namespace engine {

class EventSystem;
class Graphic;
class RectTransform;

// Base of every widget that can hold the current selection: interactable flag, navigation to neighbours,
// and a tint of its target graphic for its state. A selectable is eligible (for navigation, clicks and
// Submit) when its object is active, its component is on, it is interactable and so are its canvas groups.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler,
                   public DeselectHandler,
                   public MoveHandler {
  public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Handle<Graphic> targetGraphic;
    Navigation navigation;

    static void Reflect(TypeBuilder<Selectable>& t);
    bool IsGameBehaviour() const override { return false; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    // Interactable, and every canvas group above allows interaction.
    bool IsInteractable() const;
    // Active, switched on and interactable: may be selected by navigation, clicked and submitted.
    bool IsEligible() const;
    RectTransform& rectTransform() const;

    // Makes this the current selection of the event system.
    void Select();
    // The neighbour in a direction, by the navigation mode; nullptr when there is none.
    Selectable* FindSelectableOnLeft() const;
    Selectable* FindSelectableOnRight() const;
    Selectable* FindSelectableOnUp() const;
    Selectable* FindSelectableOnDown() const;
    // The nearest eligible selectable whose centre lies in a direction (screen space).
    Selectable* FindSelectable(Vector2 direction) const;

    SelectionState currentSelectionState() const;
    // Applies the state's tint to the target graphic; run by the UI module before drawing.
    virtual void RefreshVisualState();

    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    bool hasSelection() const { return hasSelection_; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    // Also called by game code to drop the highlighted look.
    void OnPointerExit(const PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnMove(const AxisEventData& data) override;

  protected:
    EventSystem* eventSystem() const;
    void Navigate(Selectable* target);

  private:
    Selectable* FindByMode(MoveDirection dir) const;

    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
};

template <>
struct EnumNames<Selectable::Transition> {
    static constexpr std::pair<const char*, Selectable::Transition> values[] = {
        {"None", Selectable::Transition::None}, {"ColorTint", Selectable::Transition::ColorTint}};
};

}  // namespace engine
