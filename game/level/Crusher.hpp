#pragma once

#include <string>

#include "game/level/ObjectMovement.hpp"

namespace game {

// A mover that is dangerous near its far end: within crusherTagDistance of the end of its forward trip
// (and while it rests there) its tag is "Crushing", which the player's crush sensor reacts to.
class Crusher : public ObjectMovement {
  public:
    float crusherTagDistance = 1.0f;
    std::string originalTag;

    static void Reflect(engine::TypeBuilder<Crusher>& t);

    void Start() override;
    void Update() override;
};

}  // namespace game
