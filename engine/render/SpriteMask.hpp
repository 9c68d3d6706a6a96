#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Rect.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

// A mask the size of its sprite's bounds: sprites that ask for it draw only inside or only outside it.
class SpriteMask : public Component {
  public:
    std::shared_ptr<const Sprite> sprite;

    static void Reflect(TypeBuilder<SpriteMask>& t);
    bool IsGameBehaviour() const override { return false; }
    void Awake() override;
    Rect bounds() const;
};

}  // namespace engine
