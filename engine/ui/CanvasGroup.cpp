/*
 * Answers what the groups on an object and its parents add up to. One shared walk climbs the
 * parent chain and hands each enabled group to a visitor. The two flag queries end the walk at the
 * first false, while alpha multiplies through until the chain ends or a group ignores its parents.
 */
#include "engine/ui/CanvasGroup.hpp"

#include "engine/core/GameObject.hpp"

namespace engine {

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {

// Visits the groups that apply to an object, nearest first; the visitor returns false to stop.
template <class F>
void ForEachGroup(const GameObject& object, F&& visit) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!visit(*g)) return;
            // Noted rather than returned at once, so other groups on this same object still count;
            // just the parents are cut off.
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) return;
    }
}

}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    // The assignment doubles as the visitor's result: a false flag stops the walk, so a parent's
    // true cannot overwrite it.
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts; });
    return allowed;
}

float CanvasGroup::CombinedAlpha(const GameObject& object) {
    float a = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

}  // namespace engine
