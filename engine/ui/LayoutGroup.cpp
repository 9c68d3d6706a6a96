/*
 * Lines up child rectangles along one axis and aligns them on the other. Arrange measures the
 * whole run first, uses the alignment to find where it starts, then walks a cursor through the
 * children in sibling order. Children are moved but not resized.
 */
#include "engine/ui/LayoutGroup.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& t) {
    t.Field("padding", &LayoutGroup::padding);
    t.Field("spacing", &LayoutGroup::spacing);
    t.Field("childAlignment", &LayoutGroup::childAlignment);
}

void LayoutGroup::Awake() {
    RectTransform::Ensure(gameObject());
}

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : transform().children()) {
        if (!child->gameObject().activeInHierarchy()) continue;
        if (auto* rt = child->gameObject().GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::Arrange() {
    const std::vector<RectTransform*> children = LaidOutChildren();
    // Needed before the spacing sum: size() - 1 is unsigned and would wrap for an empty list.
    if (children.empty()) return;
    const Rect area = RectTransform::Ensure(gameObject()).rect();
    const Vector2 inner{area.width - padding.left - padding.right,
                        area.height - padding.top - padding.bottom};
    const Vector2 innerMin{area.xMin() + padding.left, area.yMin() + padding.bottom};
    const bool row = horizontal();
    float run = spacing * static_cast<float>(children.size() - 1);
    for (const RectTransform* c : children) run += row ? c->rect().width : c->rect().height;
    // Alignment shares out the space left over. For a row 300 wide inside its padding, two
    // children of 100 and spacing 20 give a run of 220; at align.x 0.5 the cursor starts 40 from
    // the left.
    const Vector2 align = AnchorFraction(childAlignment);
    // A row fills from the left, a column from the top.
    float cursor = row ? innerMin.x + (inner.x - run) * align.x
                       : innerMin.y + inner.y - (inner.y - run) * (1.0f - align.y);
    for (RectTransform* c : children) {
        const Vector2 size = c->rect().size();
        Vector2 corner;
        if (row) {
            corner = {cursor, innerMin.y + (inner.y - size.y) * align.y};
            cursor += size.x + spacing;
        } else {
            // Corners are lower-left and y points up, so a column steps down by the child's height
            // before placing it, while a row places first and then advances.
            cursor -= size.y;
            corner = {innerMin.x + (inner.x - size.x) * align.x, cursor};
            cursor -= spacing;
        }
        c->SetLocalMinCorner(corner);
    }
}

}  // namespace engine
