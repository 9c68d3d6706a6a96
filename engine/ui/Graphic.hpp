#pragma once

#include <optional>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/ui/UiDrawCommand.hpp"

namespace engine {

class Canvas;
class RectTransform;

// What a graphic needs to know while it adds its draw commands.
struct UiDrawContext {
    float groupAlpha = 1.0f;
    std::optional<Rect> clip;
    int canvasSortingOrder = 0;
};

// Base of every drawn UI element: a colour, whether it takes pointer hits, and its draw commands.
class Graphic : public Component {
  public:
    Color color = Color::white();
    bool raycastTarget = true;

    static void Reflect(TypeBuilder<Graphic>& t);
    bool IsGameBehaviour() const override { return false; }
    void Awake() override;

    RectTransform& rectTransform() const;
    // The nearest canvas among the parents; nullptr outside any canvas.
    Canvas* canvas() const;

    // Set by widgets for their state (selection tint, a toggle's check), kept apart from the authored colour.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    float alphaMultiplier() const { return alphaMultiplier_; }
    void SetAlphaMultiplier(float a) { alphaMultiplier_ = a; }
    // The colour drawn: authored colour times tint, with the widget and group alpha applied.
    Color DrawColor(float groupAlpha) const;

    // Whether a screen point hits this graphic (its rectangle).
    virtual bool Raycast(Vector2 screenPoint) const;
    // Adds the element's draw commands.
    virtual void Populate(std::vector<UiDrawCommand>& out, const UiDrawContext& ctx) const = 0;

  protected:
    UiDrawCommand BaseCommand(UiDrawCommand::Kind kind, const UiDrawContext& ctx) const;

  private:
    Color tint_ = Color::white();
    float alphaMultiplier_ = 1.0f;
};

}  // namespace engine
