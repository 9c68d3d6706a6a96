#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// The title screen's "Version X" label.
class TitleVersionNumber : public engine::Component {
  public:
    static void Reflect(engine::TypeBuilder<TitleVersionNumber>&) {}
    void Start() override;
};

}  // namespace game
