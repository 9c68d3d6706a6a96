/*
 * Gathers layout groups, from one element's subtree or the whole scene, and arranges them by
 * depth, shallowest first.
 */
#include "engine/ui/LayoutRebuilder.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {

int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

void ArrangeOuterFirst(std::vector<LayoutGroup*> groups) {
    // Stable, so groups at equal depth keep the order in which they were found.
    std::stable_sort(groups.begin(), groups.end(), [](const LayoutGroup* a, const LayoutGroup* b) {
        return Depth(a->transform()) < Depth(b->transform());
    });
    for (LayoutGroup* g : groups) {
        // Tested just before each call, so groups that are switched off or inactive are left
        // alone.
        if (g->isActiveAndEnabled()) g->Arrange();
    }
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    ArrangeOuterFirst(root.gameObject().GetComponentsInChildren<LayoutGroup>());
}

void LayoutRebuilder::RebuildAll(Engine& engine) {
    ArrangeOuterFirst(engine.FindObjectsOfType<LayoutGroup>());
}

}  // namespace engine
