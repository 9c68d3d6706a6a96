#pragma once

namespace game {

// Something the giant crusher boss destroys when it touches it.
class IDestructible {
  public:
    virtual ~IDestructible() = default;
    virtual void OnDestruction() = 0;
};

}  // namespace game
