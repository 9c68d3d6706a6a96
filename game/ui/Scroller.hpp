#pragma once

#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class RawImage;
}

namespace game {

// A background whose texture scrolls (unscaled time, so also while paused) while its colour cycles through
// _colors (scaled time).
class Scroller : public engine::Component {
  public:
    engine::Handle<engine::RawImage> _img;
    float _x = 0.0f;
    float _y = 0.0f;
    std::vector<engine::Color> _colors;
    float _colorChangeDuration = 1.0f;
    int _currentColorIndex = 0;
    float _colorChangeTimer = 0.0f;

    static void Reflect(engine::TypeBuilder<Scroller>& t);
    void Start() override;
    void Update() override;
};

}  // namespace game
