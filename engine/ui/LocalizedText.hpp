#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {

// Keeps the text label on its object showing a localised string, refreshed when the locale changes.
class LocalizedText : public Component {
  public:
    std::string table = "Default";
    std::string key;

    static void Reflect(TypeBuilder<LocalizedText>& t);
    bool IsGameBehaviour() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

    void SetKey(const std::string& newKey);
    void Refresh();

  private:
    int subscription_ = 0;
};

}  // namespace engine
