#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {

// Alpha, interactability and pointer blocking for an element and everything under it. Nested groups combine
// (alpha multiplies, a false flag wins) up to a group that ignores its parents.
class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static void Reflect(TypeBuilder<CanvasGroup>& t);
    bool IsGameBehaviour() const override { return false; }

    // The combined effect of the groups on an object and its parents (switched-off groups do not count).
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);
    static float CombinedAlpha(const GameObject& object);
};

}  // namespace engine
