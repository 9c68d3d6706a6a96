#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// Button operations that load a scene at once, or quit.
class ChangeScene : public engine::Component {
  public:
    static void Reflect(engine::TypeBuilder<ChangeScene>& t);

    void LoadScene(const std::string& sceneName);
    void ExitApplication();
};

}  // namespace game
