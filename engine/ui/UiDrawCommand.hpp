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
    std::shared_ptr<const Texture> texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;
};

}  // namespace engine
