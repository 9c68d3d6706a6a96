/*
 * Holds the ordered list of scene names and the callbacks to run when a scene has loaded. The list
 * read from JSON gives each name its index, and two lookups convert between them, answering an
 * empty string or -1 when there is no match. Subscribers get an id that later removes them.
 */
#include "engine/core/SceneManager.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"

namespace engine {

bool SceneManager::LoadBuildList(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log::Error("Scene build list " + file.string() + " not found");
        return false;
    }
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        Log::Error("Scene build list " + file.string() + " is not valid: expected {\"scenes\": [names]}");
        return false;
    }
    std::vector<std::string> names;
    for (const auto& s : j["scenes"]) {
        // Entries that are not strings are dropped and later ones move up: ["A", 5, "B"] puts B at
        // index 1.
        if (s.is_string()) names.push_back(s.get<std::string>());
    }
    // Replaced only after a successful read, so a failed load keeps the previous list.
    buildList_ = std::move(names);
    return true;
}

std::string SceneManager::NameOfBuildIndex(int index) const {
    if (index < 0 || index >= sceneCountInBuildSettings()) return "";
    return buildList_[static_cast<size_t>(index)];
}

int SceneManager::BuildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < buildList_.size(); ++i) {
        if (buildList_[i] == name) return static_cast<int>(i);
    }
    return -1;
}

int SceneManager::SubscribeLoaded(std::function<void(const std::string&)> callback) {
    const int id = nextId_++;
    loaded_.emplace(id, std::move(callback));
    return id;
}

void SceneManager::UnsubscribeLoaded(int id) { loaded_.erase(id); }

void SceneManager::RaiseLoaded(const std::string& name) {
    // Callbacks may subscribe or unsubscribe while this runs, so the loop uses a copy. The lookup
    // skips those removed meanwhile, and new ones wait for the next call.
    const auto callbacks = loaded_;
    for (const auto& [id, cb] : callbacks) {
        if (loaded_.count(id)) cb(name);
    }
}

}  // namespace engine
