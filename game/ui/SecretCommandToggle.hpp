#pragma once

#include <array>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class AudioSource;
}

namespace game {

// Two typed words switch on hidden modes for the rest of the process: the plush decorations and beta mode
// (levels marked beta become playable). Nothing is stored.
class SecretCommandToggle : public engine::Component {
  public:
    static constexpr std::array<const char*, 2> secretCodes{"zilk", "quietlanternfox"};
    // The longest code bounds the buffer.
    static constexpr size_t MaxBuffer = 15;

    std::string inputBuffer;

    static void Reflect(engine::TypeBuilder<SecretCommandToggle>& t);
    void Start() override;
    void Update() override;

    // What one frame's typing does; true when a code matched.
    bool TakeTyped(const std::string& typed);

  private:
    engine::Handle<engine::AudioSource> audioSource;
};

}  // namespace game
