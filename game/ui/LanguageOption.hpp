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

// The language page: one button per locale code; the stored language's button is selected on showing.
class LanguageOption : public engine::Component {
  public:
    std::vector<engine::Handle<engine::Button>> languageButtons;
    std::vector<std::string> languageCodes;

    static void Reflect(engine::TypeBuilder<LanguageOption>& t);
    void Start() override;
    void OnEnable() override;

    void SetLanguage(const std::string& code);
};

}  // namespace game
