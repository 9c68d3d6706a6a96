#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

// A prop that screeches every time a cutscene object ("OnlyCutsceneUse") touches it.
class TriggerBananaScreech : public engine::Component {
  public:
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::AudioSource> audioSource;
    std::shared_ptr<const engine::AudioClip> screech;

    static void Reflect(engine::TypeBuilder<TriggerBananaScreech>& t);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
