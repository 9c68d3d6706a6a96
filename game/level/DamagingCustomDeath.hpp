#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// Turns a small player into a given death object; hurts a bigger one.
class DamagingCustomDeath : public engine::Component {
  public:
    std::shared_ptr<const engine::Template> customDeath;

    static void Reflect(engine::TypeBuilder<DamagingCustomDeath>& t);

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
