#pragma once

namespace engine {

class TypeRegistry;

// Registers the UI toolkit's component types.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine
