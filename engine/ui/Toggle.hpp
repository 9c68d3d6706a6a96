#pragma once

#include "engine/core/EventList.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

// An on/off switch. Setting a different value raises onValueChanged; setting the same value raises nothing.
// A click (or Submit) flips the state first and then notifies. The check graphic shows while it is on.
class Toggle : public Selectable, public PointerClickHandler, public SubmitHandler {
  public:
    Handle<Graphic> graphic;
    EventList<bool> onValueChanged;

    static void Reflect(TypeBuilder<Toggle>& t);

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value) { isOn_ = value; }
    void RefreshVisualState() override;

    void OnPointerClick(const PointerEventData& data) override;
    void OnSubmit() override;

  private:
    void Flip();

    bool isOn_ = true;
};

}  // namespace engine
