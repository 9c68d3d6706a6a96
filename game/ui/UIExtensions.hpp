#pragma once

#include <memory>
#include <string>

#include "engine/core/Handle.hpp"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

// Small setters that do nothing when the card lacks the element.
class UIExtensions {
  public:
    // The image gets the sprite and is drawn exactly when there is one.
    static void SetSprite(const engine::Handle<engine::Image>& image,
                          std::shared_ptr<const engine::Sprite> sprite);
    static void SetText(const engine::Handle<engine::Text>& label, const std::string& text);
    static void SetActive(const engine::Handle<engine::GameObject>& object, bool active);
};

}  // namespace game
