#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/ui/UiEventHandlers.hpp"

namespace game {

// Hovering a widget with the pointer selects it, and a deselected widget drops its highlighted look, so the
// pointer and the keyboard never show two elements at once.
class HighlightFix : public engine::Component,
                     public engine::PointerEnterHandler,
                     public engine::DeselectHandler {
  public:
    static void Reflect(engine::TypeBuilder<HighlightFix>&) {}
    void OnPointerEnter(const engine::PointerEventData& data) override;
    void OnDeselect() override;
};

}  // namespace game
