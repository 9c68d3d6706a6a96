#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The scenes in build order, the active scene, and the scene-loaded notification.
class SceneManager {
public:
    // Reads {"scenes": ["AttentionPlease", "MainMenu", ...]}; each name is scenes/<name>.json.
    bool LoadBuildList(const std::filesystem::path& file);
    void SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
    const std::vector<std::string>& buildList() const { return buildList_; }

    int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
    // Empty when out of range.
    std::string NameOfBuildIndex(int index) const;
    // -1 when the scene is not in the build list.
    int BuildIndexOf(const std::string& name) const;

    const std::string& activeSceneName() const { return activeName_; }
    int activeSceneBuildIndex() const { return BuildIndexOf(activeName_); }
    void SetActiveScene(const std::string& name) { activeName_ = name; }

    int SubscribeLoaded(std::function<void(const std::string&)> callback);
    void UnsubscribeLoaded(int id);
    void RaiseLoaded(const std::string& name);

    // A load asked for this frame, applied at its end.
    void RequestLoad(const std::string& name) { pending_ = name; }
    const std::optional<std::string>& pending() const { return pending_; }
    void ClearPending() { pending_.reset(); }

private:
    std::vector<std::string> buildList_;
    std::string activeName_;
    std::optional<std::string> pending_;
    std::map<int, std::function<void(const std::string&)>> loaded_;
    int nextId_ = 1;
};

}  // namespace engine
