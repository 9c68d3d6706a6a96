#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/FieldSet.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector2.hpp"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace game {

// Lights the arrows of a direction-pad picture from a 2D input; a diagonal lights two.
class DPadHighlighter : public engine::Component {
  public:
    struct DirectionConfig {
        engine::Handle<engine::Image> directionImage;
        std::shared_ptr<const engine::Sprite> idleSprite;
        std::shared_ptr<const engine::Sprite> activeSprite;
        static void Reflect(engine::FieldSet<DirectionConfig>& f);
    };

    DirectionConfig up;
    DirectionConfig down;
    DirectionConfig left;
    DirectionConfig right;

    static void Reflect(engine::TypeBuilder<DPadHighlighter>& t);

    void UpdateDPad(engine::Vector2 input);
    void SetDirectionSprite(const DirectionConfig& config, bool active);
};

}  // namespace game
