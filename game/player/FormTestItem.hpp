#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// A stand-in pick-up for trying the forms out in the levels until the real power-up items arrive: the
// player touching it changes to its form, or gets its star power, and the item is gone.
class FormTestItem : public engine::Component {
  public:
    std::shared_ptr<const engine::Template> form;
    // Seconds of star power given; 0 gives none, -1 is endless.
    float starPowerTime = 0.0f;

    static void Reflect(engine::TypeBuilder<FormTestItem>& t);

    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    bool taken_ = false;
};

}  // namespace game
