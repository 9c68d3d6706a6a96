#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/core/Vector3.hpp"

namespace engine {
class AudioClip;
}

namespace game {

// The note block: a touch by the player plays a note chosen by weight and makes the block jump half a unit
// away from the player and back.
class NoteBlockController : public engine::Component {
  public:
    float animationDuration = 0.2f;
    std::vector<std::shared_ptr<const engine::AudioClip>> noteSounds;
    std::vector<float> noteSoundProbabilities;
    engine::Vector2 startPosition;
    bool isAnimating = false;

    static void Reflect(engine::TypeBuilder<NoteBlockController>& t);

    // The first index whose running sum of weights reaches r; 0 when none does.
    static int ChooseNote(const std::vector<float>& weights, float r);

    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // Out to `end` and back to `start`, each half over `duration`.
    engine::Routine AnimateBlock(engine::Vector3 start, engine::Vector3 end, float duration);

  private:
    void PlayNote();
    engine::Routine Blend(engine::Vector3 from, engine::Vector3 to, float duration);

    bool notesUsable_ = true;
};

}  // namespace game
