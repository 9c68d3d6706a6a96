#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class Button;
}

namespace game {

// A named input button going down clicks targetButton (its click list is invoked directly, interactable
// or not).
class KeyPressButtonActivator : public engine::Component {
  public:
    engine::Handle<engine::Button> targetButton;
    std::vector<std::string> inputButtonNames{"Select"};

    static void Reflect(engine::TypeBuilder<KeyPressButtonActivator>& t);
    void Start() override;
    void Update() override;
};

}  // namespace game
