/*
 * Declares a component that funnels pointer and selection events into one start method and one
 * stop method, which are also public for other callers.
 */
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/ui/UiEventHandlers.hpp"

namespace game {

// Shows hoverPanel while the element is hovered, selected or touched.
class HoverEffect : public engine::Component,
                    public engine::PointerEnterHandler,
                    public engine::PointerExitHandler,
                    public engine::SelectHandler,
                    public engine::DeselectHandler {
  public:
    engine::Handle<engine::GameObject> hoverPanel;
    // Holds the result of the latest start or stop; the calls are not counted, so a single stop
    // clears it after several starts.
    bool isHovering = false;

    static void Reflect(engine::TypeBuilder<HoverEffect>& t);
    void Update() override;
    void StartHoverEffect();
    void StopHoverEffect();

    void OnPointerEnter(const engine::PointerEventData&) override { StartHoverEffect(); }
    void OnPointerExit(const engine::PointerEventData&) override { StopHoverEffect(); }
    void OnSelect() override { StartHoverEffect(); }
    void OnDeselect() override { StopHoverEffect(); }
};

}  // namespace game
