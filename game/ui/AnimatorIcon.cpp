/*
 * Each icon reports itself to the level select at start and then hides, unless it carries the
 * default credit.
 */
#include "game/ui/AnimatorIcon.hpp"

#include "engine/core/Log.hpp"
#include "game/ui/LevelSelectionManager.hpp"

namespace game {

void AnimatorIcon::Reflect(engine::TypeBuilder<AnimatorIcon>& t) {
    t.Field("pimboAnimator", &AnimatorIcon::pimboAnimator);
}

void AnimatorIcon::Start() {
    if (LevelSelectionManager* manager = LevelSelectionManager::Instance())
        manager->AddAnimatorIcon(*this);
    else
        engine::Log::Error("AnimatorIcon on '" + gameObject().name() + "': no level select in the scene");
    // Hiding comes after the registration, so the manager already knows the icon when its object
    // goes inactive.
    if (pimboAnimator != PimboAnimator::Orsindo) gameObject().SetActive(false);
}

}  // namespace game
