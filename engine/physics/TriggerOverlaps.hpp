#pragma once

#include <utility>
#include <vector>

class b2World;

namespace engine {

class Collider2D;
class Layers;

// Trigger pairs Box2D does not serve because neither body is dynamic: a trigger on a kinematic, static or
// bodyless object against any collider on a non-dynamic object, when at least one of the two has a body.
// Tested as Box2D tests sensors (b2TestOverlap), so a pair behaves the same on either road.
class TriggerOverlaps {
  public:
    // Pairs overlapping now, lower serial first, in the colliders' creation order.
    static std::vector<std::pair<Collider2D*, Collider2D*>> Find(const b2World& world, const Layers& layers,
                                                                 const std::vector<Collider2D*>& colliders);
};

}  // namespace engine
