#pragma once

namespace engine {

class Engine;
class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& registry);
// The loader of sounds (WAV).
void RegisterAudioAssets(Engine& engine);

}  // namespace engine
