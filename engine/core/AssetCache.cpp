/*
 * Loads assets through a loader chosen by type and shares each result among later requests for the
 * same type and path.
 */
#include "engine/core/AssetCache.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.hpp"
#include "engine/core/Log.hpp"

namespace engine {

std::filesystem::path AssetCache::Resolve(const std::string& path) const {
    std::filesystem::path p(path);
    if (p.is_absolute() || contentDir_.empty()) return p;
    return contentDir_ / p;
}

std::shared_ptr<void> AssetCache::Load(std::type_index type, const std::string& path) {
    // The key holds the path as written, so two spellings of one file are cached separately.
    const auto key = std::make_pair(type, path);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    auto loader = loaders_.find(type);
    if (loader == loaders_.end()) {
        Log::Error("No loader for the asset type of '" + path + "'");
        return nullptr;
    }
    std::shared_ptr<void> asset;
    // Only JSON exceptions are turned into a failed load; others reach the caller.
    try {
        asset = loader->second(Resolve(path), path);
    } catch (const nlohmann::json::exception& e) {
        // Each loader reports its own faults; this is the net for a value none of them foresaw.
        Log::Error("Asset '" + path + "': " + JsonText::Clip(e.what(), 200));
    }
    if (!asset) {
        Log::Error("Asset '" + path + "' could not be loaded");
        return nullptr;
    }
    // Failures return before this point, so a failed asset is tried again at the next request.
    cache_[key] = asset;
    return asset;
}

}  // namespace engine
