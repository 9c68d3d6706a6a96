#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/ui/RectOffset.hpp"
#include "engine/ui/TextAnchor.hpp"

namespace engine {

class RectTransform;

// Places the active child rectangles of its object in a row or a column, at their own sizes, with padding,
// spacing and an alignment of the whole run inside the rectangle. Arranged once per frame before drawing,
// or at once through LayoutRebuilder.
class LayoutGroup : public Component {
  public:
    RectOffset padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    static void Reflect(TypeBuilder<LayoutGroup>& t);
    bool IsGameBehaviour() const override { return false; }
    void Awake() override;

    void Arrange();

  protected:
    // Along x for a row, y for a column.
    virtual bool horizontal() const = 0;

  private:
    std::vector<RectTransform*> LaidOutChildren() const;
};

class HorizontalLayoutGroup : public LayoutGroup {
  protected:
    bool horizontal() const override { return true; }
};

class VerticalLayoutGroup : public LayoutGroup {
  protected:
    bool horizontal() const override { return false; }
};

}  // namespace engine
