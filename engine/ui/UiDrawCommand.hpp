#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Color.hpp"
#include "engine/core/Rect.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/ui/TextAnchor.hpp"

namespace engine {

class GameObject;
class Material;
class Sprite;
class Texture;

// One thing the UI asks the presentation layer to draw, in screen pixels with y up. Commands are drawn in
// list order, later ones over earlier ones.
struct UiDrawCommand {
    enum class Kind { Solid, Sprite, Texture, Text };

    Kind kind = Kind::Solid;
    const GameObject* source = nullptr;  // the element that asked for it
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> corners{};
    Color color = Color::white();
    // Screen rectangle to clip to (rect masks above the element).
    std::optional<Rect> clip;
    int canvasSortingOrder = 0;

    std::shared_ptr<const Sprite> sprite;
    // Keep the sprite's borders at their size and stretch its middle.
    bool sliced = false;
    std::shared_ptr<const Texture> texture;
    // Fractions of the texture, y up; past 0..1 the picture repeats.
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    // Drawn through a material effect (the iris cover) when set.
    std::shared_ptr<const Material> material;

    std::string text;
    // Empty: the default face.
    std::string font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;
};

}  // namespace engine
