#pragma once

namespace game {

class PimboMovement;

// Something that reacts when a player's ground pound lands on it (a question block, the giant boss).
class IGroundPoundable {
  public:
    virtual ~IGroundPoundable() = default;
    virtual void OnGroundPound(PimboMovement& player) = 0;
};

}  // namespace game
