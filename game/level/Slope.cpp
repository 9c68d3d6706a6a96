/*
 * Registers the slope's angle with the type builder, under its own name.
 */
#include "game/level/Slope.hpp"

namespace game {

void Slope::Reflect(engine::TypeBuilder<Slope>& t) {
    t.Field("angle", &Slope::angle);
}

}  // namespace game
