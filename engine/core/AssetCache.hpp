#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace engine {

// Loads assets (templates, sprites, sounds, animations...) by path relative to the content folder, once each.
// Each asset type has a loader, registered by the part of the engine that owns the type.
class AssetCache {
public:
    using Loader = std::function<std::shared_ptr<void>(const std::filesystem::path& fullPath, const std::string& path)>;

    explicit AssetCache(std::filesystem::path contentDir = {}) : contentDir_(std::move(contentDir)) {}

    void SetContentDir(std::filesystem::path dir) { contentDir_ = std::move(dir); }
    const std::filesystem::path& contentDir() const { return contentDir_; }
    std::filesystem::path Resolve(const std::string& path) const;

    template <class T>
    void RegisterLoader(std::function<std::shared_ptr<T>(const std::filesystem::path&, const std::string&)> loader) {
        loaders_[typeid(T)] = [loader](const std::filesystem::path& full, const std::string& path) {
            return std::static_pointer_cast<void>(loader(full, path));
        };
    }
    bool HasLoader(std::type_index type) const { return loaders_.count(type) != 0; }

    // nullptr, with a log line naming the path, when the asset cannot be loaded.
    template <class T>
    std::shared_ptr<const T> Load(const std::string& path) {
        return std::static_pointer_cast<const T>(Load(typeid(T), path));
    }
    std::shared_ptr<void> Load(std::type_index type, const std::string& path);
    // Puts an asset made in code under a path (tests, generated content).
    template <class T>
    void Put(const std::string& path, std::shared_ptr<T> asset) {
        cache_[{std::type_index(typeid(T)), path}] = std::static_pointer_cast<void>(std::move(asset));
    }
    void Clear() { cache_.clear(); }

private:
    std::filesystem::path contentDir_;
    std::unordered_map<std::type_index, Loader> loaders_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache_;
};

}  // namespace engine
