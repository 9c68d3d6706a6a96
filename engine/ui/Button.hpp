#pragma once

#include "engine/core/EventList.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

// Raises onClick on a pointer press and release over it, or on Submit while selected, when it is eligible
// (interactable, switched on, its canvas groups interactable). Invoking onClick directly ignores all that.
// A switched-off button takes no clicks, no Submit and no navigation; its graphic stays drawn.
class Button : public Selectable, public PointerClickHandler, public SubmitHandler {
  public:
    EventList<> onClick;

    static void Reflect(TypeBuilder<Button>& t);

    void OnPointerClick(const PointerEventData& data) override;
    void OnSubmit() override;

  private:
    void Press();
};

}  // namespace engine
