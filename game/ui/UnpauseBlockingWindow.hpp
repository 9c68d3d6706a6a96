#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

class RebindSettings;

// A window over the controls menu during which the pause key does nothing. Windows do not nest: the
// first one hidden allows the key again.
class UnpauseBlockingWindow : public engine::Component {
  public:
    engine::Handle<RebindSettings> rebindSettings;

    static void Reflect(engine::TypeBuilder<UnpauseBlockingWindow>& t);
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
