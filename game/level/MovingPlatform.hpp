#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/core/Vector3.hpp"

namespace game {

// A platform that travels through a closed list of waypoints, resting at each. It moves its transform
// itself every frame; a player standing on it rides along as its child.
class MovingPlatform : public engine::Component {
  public:
    std::vector<engine::Handle<engine::GameObject>> points;
    float speed = 0.0f;
    float waitTime = 0.0f;
    int nextPointNum = 0;
    engine::Vector3 nextPoint;
    bool isWaiting = false;

    static void Reflect(engine::TypeBuilder<MovingPlatform>& t);

    // Toward the waypoint being approached at `speed`; zero while resting.
    engine::Vector2 velocity() const;

    void Start() override;
    void Update() override;

  private:
    engine::Routine WaitAtPoint();
    // The waypoint's position, or nothing when the entry is empty.
    bool ReadPoint(int index, engine::Vector3& out) const;

    bool reportedMissingPoints_ = false;
};

}  // namespace game
