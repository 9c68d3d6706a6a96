/*
 * Makes the animation module known to the rest of the engine. One function puts the two component
 * types into the type registry under their scene names; the other gives the asset cache one loader
 * for each animation asset type.
 */
#include "engine/anim/AnimationTypes.hpp"

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/anim/TimelineAsset.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/core/Engine.hpp"

namespace engine {

void RegisterAnimationTypes(TypeRegistry& registry) {
    registry.Register<Animator>("Animator");
    registry.Register<TimelinePlayer>("TimelinePlayer");
}

void RegisterAnimationAssets(Engine& engine) {
    AssetCache& assets = engine.assets();
    // The loaders keep a reference to the cache because LoadFile also takes it, so the cache has
    // to outlive them.
    assets.RegisterLoader<AnimationClip>(
        [&assets](const std::filesystem::path& full, const std::string& path) {
            return AnimationClip::LoadFile(assets, full, path);
        });
    assets.RegisterLoader<AnimatorController>(
        [&assets](const std::filesystem::path& full, const std::string& path) {
            return AnimatorController::LoadFile(assets, full, path);
        });
    assets.RegisterLoader<TimelineAsset>(
        [&assets](const std::filesystem::path& full, const std::string& path) {
            return TimelineAsset::LoadFile(assets, full, path);
        });
}

}  // namespace engine
