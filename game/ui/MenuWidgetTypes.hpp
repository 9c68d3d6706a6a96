#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The menus' focus, selection and animation widgets, and the tilemap export tool.
void RegisterMenuWidgetTypes(engine::TypeRegistry& registry);

}  // namespace game
