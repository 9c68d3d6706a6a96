#pragma once

#include <memory>
#include <vector>

#include "engine/core/Vector3.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class Template;
}

namespace game {

// Sends a star out from each of its spawn offsets on its first frame, each a little bigger or smaller and
// faster or slower than the last.
class StarCollector : public engine::Component {
  public:
    // Carries StarMoveOutward.
    std::shared_ptr<const engine::Template> particle;
    float particleSpeed = 2.0f;
    engine::Vector3 particleScale{1.0f, 1.0f, 1.0f};
    bool randomizeDirection = false;
    std::vector<engine::Vector3> spawnPositions;
    float scaleVariation = 0.5f;
    float speedVariation = 0.5f;

    static void Reflect(engine::TypeBuilder<StarCollector>& t);
    void Start() override;
};

}  // namespace game
