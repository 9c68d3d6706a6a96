#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class Image;
}

namespace game {

// The nine pieces of the keyhole transition: the hole around the target point and the fillers that
// cover the rest of the screen. Laid out in the scene; copied by the effect.
class Keyhole : public engine::Component {
  public:
    engine::Handle<engine::Image> centre;
    engine::Handle<engine::Image> fillerBL;
    engine::Handle<engine::Image> fillerB;
    engine::Handle<engine::Image> fillerBR;
    engine::Handle<engine::Image> fillerL;
    engine::Handle<engine::Image> fillerR;
    engine::Handle<engine::Image> fillerTL;
    engine::Handle<engine::Image> fillerT;
    engine::Handle<engine::Image> fillerTR;

    static void Reflect(engine::TypeBuilder<Keyhole>& t);
    // The name of the first piece that is missing, or nullptr when all nine are there.
    const char* MissingPiece() const;
};

}  // namespace game
