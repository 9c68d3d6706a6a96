#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// A row of pages under a scroll bar: after a drag the bar snaps to the nearest page, which grows while the
// others shrink.
class Swipe_menu : public engine::Component {
  public:
    engine::Handle<engine::GameObject> scrollbar;
    float scroll_pos = 0.0f;
    std::vector<float> pos;

    static void Reflect(engine::TypeBuilder<Swipe_menu>& t);
    void Update() override;
};

}  // namespace game
