#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// The crush sensor, on the player object or on a child sensor of it: touching something tagged "Crushing"
// (a crusher near the end of its travel) hurts the player even through star power, or turns it into the
// custom crush death when one is set.
class CrushDetection : public engine::Component {
  public:
    std::shared_ptr<const engine::Template> customCrushDeath;

    static void Reflect(engine::TypeBuilder<CrushDetection>& t);

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    void Touch(const engine::GameObject& other);
};

}  // namespace game
