#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class CallbackContext;
class InputAction;
class InputActionAsset;
}  // namespace engine

namespace game {

// Scrolls the credits up between their starting height and a stop height; navigating up runs them back,
// down runs them fast, anything else at normal speed. Speeds and the stop height are for a 1080-pixel-high
// screen.
class CreditsScroller : public engine::Component {
  public:
    engine::Handle<engine::GameObject> creditsText;
    float scrollSpeed = 50.0f;
    float scrollUpSpeed = 50.0f;
    float fastScrollSpeed = 100.0f;
    float currentScrollSpeed = 0.0f;
    float startPositionY = 0.0f;
    float stopPositionY = 0.0f;
    engine::Handle<engine::GameObject> middleOfScreen;
    std::shared_ptr<engine::InputActionAsset> inputActions;

    static void Reflect(engine::TypeBuilder<CreditsScroller>& t);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnNavigatePerformed(const engine::CallbackContext& context);
    // The speed a navigation's vertical value asks for.
    float SpeedFor(float vertical) const;

  private:
    engine::InputAction* navigateAction = nullptr;
    // The menus share the action: it is left as it was found.
    bool navigateWasEnabled_ = false;
};

}  // namespace game
