#pragma once

#include <string>

#include "engine/core/Color.hpp"
#include "engine/render/RendererComponent.hpp"
#include "engine/render/TextStyle.hpp"

namespace engine {

// Text drawn in the world at its object's position: the alignment says which point of the text sits
// there (UpperLeft: its top-left corner). Sizes are in world units.
class TextRenderer : public RendererComponent {
  public:
    std::string text;
    std::string font = "DejaVuSans-Bold.ttf";
    float fontSize = 0.5f;  // line height in world units, roughly
    Color color = Color::white();
    TextAlignment alignment = TextAlignment::MiddleCenter;
    float wrapWidth = 0.0f;  // world units; 0 = no wrapping
    // Raster resolution: pixels per world unit.
    float pixelsPerUnit = 64.0f;

    static void Reflect(TypeBuilder<TextRenderer>& t);

    Rect bounds() const override;
    void Collect(RenderQueue& queue) override;

  private:
    TextStyle Style() const;
    Rect LocalRect(Vector2 sizeWorld) const;
};

}  // namespace engine
