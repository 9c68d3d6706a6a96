#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class GameObject;
}

namespace game {

class Wing;

// A holder that bobs in the air on its wings while it holds something (a key, coins). When what it holds
// is gone or hidden, it stops and its wings fall away.
class WingedObject : public engine::Component {
  public:
    std::vector<engine::Handle<Wing>> wings;
    float moveDistance = 3.0f;  // bob speed scale, world units per second
    float moveSpeed = 5.0f;     // bob angular frequency, radians per second
    bool fell = false;
    std::vector<engine::Handle<engine::GameObject>> children;

    static void Reflect(engine::TypeBuilder<WingedObject>& t);
    void Start() override;
    void Update() override;
    // Every wing still there is detached and told to fall.
    void WingsFall();
    // A child with both its collider and its sprite switched off counts as gone.
    static bool IsChildDisabled(const engine::GameObject& child);
};

}  // namespace game
