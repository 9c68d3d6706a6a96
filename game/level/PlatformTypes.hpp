#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The level's movers, bouncers, vines, swings and special blocks.
void RegisterPlatformTypes(engine::TypeRegistry& registry);

}  // namespace game
