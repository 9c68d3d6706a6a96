#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class AudioClip;
}

namespace game {

// The brick's breaking: four flying pieces, a sound and an event list, once; the block goes 2 s later.
class BreakableBlocks : public engine::Component {
  public:
    std::shared_ptr<const engine::Template> BlockPiece;  // one piece; it must carry a rigid body
    std::shared_ptr<const engine::AudioClip> breakSound;
    engine::EventList<> OnBreak;
    bool broken = false;

    static void Reflect(engine::TypeBuilder<BreakableBlocks>& t);

    void Break();
    // For scene wiring (e.g. OnBreak): a short vertical shake of the camera.
    void TriggerShakeCamera();

  private:
    void SpawnPieces();
};

}  // namespace game
