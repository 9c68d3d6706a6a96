#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// Lays out a row of spines along +x when the level starts.
class SpineController : public engine::Component {
  public:
    std::shared_ptr<const engine::Template> spinePrefab;
    int numberOfSpines = 7;
    float spineOffset = 2.0f;

    static void Reflect(engine::TypeBuilder<SpineController>& t);

    void Start() override { CreateSpines(); }
    void CreateSpines();
};

}  // namespace game
