/*
 * Registers the component types of drawing under text names, and the loaders that turn asset paths
 * into objects. Sprites and sprite libraries load further assets on the way, so their loaders hold
 * a reference to the engine's AssetCache, which must stay alive as long as they can run.
 */
#include "engine/render/RenderTypes.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RendererComponent.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteMask.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/SpriteSheet.hpp"
#include "engine/render/TextRenderer.hpp"
#include "engine/render/Tilemap.hpp"

namespace engine {
namespace {

// "sheet.json#name" is a sprite of a sheet; an image path is the whole image as one sprite.
std::shared_ptr<Sprite> LoadSprite(AssetCache& assets, const std::filesystem::path& full,
                                   const std::string& path) {
    // The first '#' splits the path: "ui.json#icon" asks for "icon" in "ui.json".
    const auto hash = path.find('#');
    if (hash == std::string::npos) {
        auto texture = assets.Load<Texture>(path);
        return texture ? Sprite::WholeTexture(texture, 16.0f) : nullptr;
    }
    // Loaded through the cache, and so by the SpriteSheet loader registered below.
    auto sheet = assets.Load<SpriteSheet>(path.substr(0, hash));
    if (!sheet) return nullptr;
    auto sprite = sheet->Find(path.substr(hash + 1));
    if (!sprite)
        Log::Error("Sprite sheet '" + path.substr(0, hash) + "' has no sprite '" + path.substr(hash + 1) +
                   "'");
    (void)full;
    // The cast copies no sprite: the result shares the object Find returned, so a change made
    // through it shows wherever that object is used.
    return std::const_pointer_cast<Sprite>(sprite);
}

}  // namespace

void RegisterRenderTypes(TypeRegistry& registry) {
    // The registry name "Renderer" means the component base, not the Renderer module that draws
    // the frame.
    registry.Register<RendererComponent>("Renderer");
    registry.Register<SpriteRenderer, RendererComponent>("SpriteRenderer");
    registry.Register<Tilemap, RendererComponent>("Tilemap");
    registry.Register<ParticleSystem, RendererComponent>("ParticleSystem");
    registry.Register<TextRenderer, RendererComponent>("TextRenderer");
    registry.Register<Camera>("Camera");
    registry.Register<SpriteMask>("SpriteMask");
    registry.Register<SpriteLibrary>("SpriteLibrary");
}

void RegisterRenderAssets(Engine& engine) {
    AssetCache& assets = engine.assets();
    assets.RegisterLoader<Texture>([](const std::filesystem::path& full, const std::string& path) {
        return Texture::LoadFile(full, path);
    });
    assets.RegisterLoader<SpriteSheet>([](const std::filesystem::path& full, const std::string& path) {
        return SpriteSheet::LoadFile(full, path);
    });
    // The capture refers to the engine's cache itself, not to the local name, so it lasts beyond
    // this function.
    assets.RegisterLoader<Sprite>([&assets](const std::filesystem::path& full, const std::string& path) {
        return LoadSprite(assets, full, path);
    });
    assets.RegisterLoader<SpriteLibraryAsset>(
        [&assets](const std::filesystem::path& full, const std::string& path) {
            return SpriteLibraryAsset::LoadFile(assets, full, path);
        });
    assets.RegisterLoader<Material>([](const std::filesystem::path& full, const std::string& path) {
        return Material::LoadFile(full, path);
    });
}

}  // namespace engine
