#pragma once

namespace engine {

class Engine;
class TypeRegistry;

void RegisterAnimationTypes(TypeRegistry& registry);
// Loaders of animation clips, animator controllers and timelines.
void RegisterAnimationAssets(Engine& engine);

}  // namespace engine
