#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// Marks a sloped ground with its incline. Movement along it goes along (cos angle, sin angle), so a
// positive angle rises toward +x. The ground object also carries the tag "Slope".
class Slope : public engine::Component {
  public:
    float angle = 0.0f;  // degrees

    static void Reflect(engine::TypeBuilder<Slope>& t);
};

}  // namespace game
