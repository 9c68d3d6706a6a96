#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The controls menu, the on-screen controls, their editor and the options pages.
void RegisterOptionsTypes(engine::TypeRegistry& registry);

}  // namespace game
