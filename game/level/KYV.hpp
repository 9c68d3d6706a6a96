#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class Animator;
class TimelinePlayer;
}  // namespace engine

namespace game {

// A one-shot player zone that sets off an animation and a timeline; the scene can also have it emit a
// particle.
class KYV : public engine::Component {
  public:
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::TimelinePlayer> kyvTimeline;
    std::shared_ptr<const engine::Template> particlePrefab;
    bool hasTriggered = false;

    static void Reflect(engine::TypeBuilder<KYV>& t);

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void SpawnParticle();
};

}  // namespace game
