#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class CanvasGroup;
}

namespace game {

class RebindSettings;

// On the options scene's level manager: the menu is the preview's pause state.
class OptionsGameManager : public engine::Component {
  public:
    engine::Handle<engine::CanvasGroup> rebindCanvasGroup;
    std::vector<engine::Handle<engine::GameObject>> mobileButtons;
    engine::Handle<RebindSettings> rebindSettings;

    static void Reflect(engine::TypeBuilder<OptionsGameManager>& t);

    void OnPause();
    void OnResume();
    bool CanTogglePause() const;
    void SetNormalTimeScale();

  private:
    void Apply(bool menuUp);
};

}  // namespace game
