#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// A question block or a brick (brickBlock) with the templates it releases, in order.
class QuestionBlock : public engine::Component {
  public:
    bool brickBlock = false;
    std::vector<std::shared_ptr<const engine::Template>> spawnableItems;

    static void Reflect(engine::TypeBuilder<QuestionBlock>& t);
};

}  // namespace game
