#pragma once

namespace game {

// Something a giant boss can smash by touching it.
class IDestructible {
  public:
    virtual ~IDestructible() = default;
    virtual void OnDestruction() = 0;
};

}  // namespace game
