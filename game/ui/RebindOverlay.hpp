#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class Text;
}

namespace game {

class RebindActionUI;

// Shown while a rebind waits for a key: counts 5 s down in real time (so also while paused), then cancels.
class RebindOverlay : public engine::Component {
  public:
    static constexpr float TimeoutSeconds = 5.0f;

    engine::Handle<RebindActionUI> rebindActionUI;
    std::vector<engine::Handle<engine::Text>> timerTexts;
    float timer = 0.0f;

    static void Reflect(engine::TypeBuilder<RebindOverlay>& t);
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    void Cancel();

  private:
    bool cancelled_ = false;
};

}  // namespace game
