#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

// A big spike that rises, once, when the player first enters its area.
class BigSpikeWOS : public engine::Component {
  public:
    bool rose = false;
    engine::Handle<engine::AudioSource> audioSource;
    std::shared_ptr<const engine::AudioClip> riseSound;

    static void Reflect(engine::TypeBuilder<BigSpikeWOS>& t);

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
