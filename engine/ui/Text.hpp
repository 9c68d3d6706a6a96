#pragma once

#include <string>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/TextAnchor.hpp"

namespace engine {

// A text label. The presentation layer draws it, rich-text tags included (for example <mspace=0.8em>).
class Text : public Graphic {
  public:
    std::string text;
    // A face of the presentation layer's fonts; empty for the default one.
    std::string font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    // Wrap at the rectangle's width; otherwise run past it.
    bool wrap = true;

    static void Reflect(TypeBuilder<Text>& t);
    void SetText(std::string value) { text = std::move(value); }
    void Populate(std::vector<UiDrawCommand>& out, const UiDrawContext& ctx) const override;
};

}  // namespace engine
