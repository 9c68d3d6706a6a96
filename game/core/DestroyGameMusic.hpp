#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class Engine;
}

namespace game {

// Carried by a scene that must start in silence: removes the music objects that outlived earlier scenes.
class DestroyGameMusic : public engine::Component {
  public:
    static constexpr const char* MusicTag = "GameMusic";

    static void Reflect(engine::TypeBuilder<DestroyGameMusic>&) {}
    void Start() override;

    // Removes every active object tagged "GameMusic".
    static void DestroyGameMusicObjects(engine::Engine& engine);
};

}  // namespace game
