#include "game/ui/MenuWidgetTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "game/tools/TilemapToPng.hpp"

namespace game {

void RegisterMenuWidgetTypes(engine::TypeRegistry& registry) {
    registry.Register<TilemapToPng>("TilemapToPng");
}

}  // namespace game
