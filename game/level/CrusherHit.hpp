#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

class ObjectPhysics;

// A prop that hangs still until a cutscene object ("OnlyCutsceneUse") strikes it: then it is flung away
// with a hit effect where it was struck. Each hitter counts once.
class CrusherHit : public engine::Component {
  public:
    static constexpr const char* kHitterTag = "OnlyCutsceneUse";

    std::shared_ptr<const engine::Template> hitEffect;
    engine::EventList<> onObjectHit;
    engine::Handle<engine::Rigidbody2D> rb;
    engine::Handle<ObjectPhysics> objectPhysics;
    std::vector<engine::Handle<engine::Collider2D>> triggeredObjects;

    static void Reflect(engine::TypeBuilder<CrusherHit>& t);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    bool Handled(const engine::Collider2D& other) const;
    void SwitchOffOtherBehaviours();
};

}  // namespace game
