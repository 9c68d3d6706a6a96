#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector3.hpp"

namespace game {

// A line of fireballs turning about the bar's centre, fireball 0 at the centre. A full turn takes
// numFireballs / firebarRotationSpeed seconds. A bar without fireballs does nothing.
class Firebar : public engine::Component {
  public:
    float firebarRotationSpeed = 0.0f;
    bool clockwise = false;
    float firebarRotationAngle = 0.0f;
    int numFireballs = 0;
    std::shared_ptr<const engine::Template> fireballPrefab;
    float fireballDistance = 0.0f;
    float fireballRadius = 0.0f;  // new fireballs first appear on a ring of this radius
    std::vector<engine::Handle<engine::GameObject>> fireballs;
    engine::Vector3 centerPosition;

    static void Reflect(engine::TypeBuilder<Firebar>& t);

    void Start() override;
    // Turns the bar and puts the fireballs on its line.
    void Update() override;

    // For the scene: grows or shrinks the bar at its outer end.
    void SetNumFireballs(int newNumFireballs);

  private:
    // Fireball i of n on the ring, a child of the bar.
    engine::Handle<engine::GameObject> CreateFireball(int i, int n);
};

}  // namespace game
