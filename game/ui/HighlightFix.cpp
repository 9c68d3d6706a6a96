/*
 * Makes the hovered object the event system's selection, and passes a deselection on as a pointer
 * exit.
 */
#include "game/ui/HighlightFix.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Selectable.hpp"

namespace game {

void HighlightFix::OnPointerEnter(const engine::PointerEventData&) {
    engine::EventSystem* events = engine::EventSystem::current(engine());
    // A hover that arrives during a selection change is ignored, so selecting never nests.
    if (events && !events->alreadySelecting()) events->SetSelectedGameObject(&gameObject());
}

void HighlightFix::OnDeselect() {
    if (engine::Selectable* selectable = GetComponent<engine::Selectable>()) selectable->OnPointerExit({});
}

}  // namespace game
