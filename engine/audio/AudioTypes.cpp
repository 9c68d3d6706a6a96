/*
 * Connects audio to the engine: components are registered under the names given here, and clips
 * get an asset loader.
 */
#include "engine/audio/AudioTypes.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"

namespace engine {

void RegisterAudioTypes(TypeRegistry& registry) {
    registry.Register<AudioSource>("AudioSource");
    registry.Register<AudioListener>("AudioListener");
}

void RegisterAudioAssets(Engine& engine) {
    // `full` is the file opened; `path` names the clip and appears in log lines.
    engine.assets().RegisterLoader<AudioClip>([](const std::filesystem::path& full, const std::string& path) {
        return AudioClip::LoadFile(full, path);
    });
}

}  // namespace engine
