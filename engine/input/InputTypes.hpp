/*
 * Declares the registration of input types, with TypeRegistry only forward-declared.
 */
#pragma once

namespace engine {

class TypeRegistry;

void RegisterInputTypes(TypeRegistry& registry);

}  // namespace engine
