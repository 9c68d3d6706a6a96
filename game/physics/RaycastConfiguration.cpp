/*
 * Answers which fall directions a hit-effect probe watches and describes its four fields for
 * reflection.
 */
#include "game/physics/RaycastConfiguration.hpp"

#include <algorithm>

namespace game {

// An empty list allows no direction, and a duplicate entry changes nothing.
bool RaycastConfiguration::Allows(FallDirections direction) const {
    return std::find(allowedDirections.begin(), allowedDirections.end(), direction) !=
           allowedDirections.end();
}

void RaycastConfiguration::Reflect(engine::FieldSet<RaycastConfiguration>& f) {
    f.Field("offset", &RaycastConfiguration::offset)
        .Field("size", &RaycastConfiguration::size)
        .Field("effectSpawnOffset", &RaycastConfiguration::effectSpawnOffset)
        .Field("allowedDirections", &RaycastConfiguration::allowedDirections);
}

}  // namespace game
