/*
 * Maps layer names to stable identifiers and identifiers to draw ranks. The vector's order is the
 * draw order, so a rank is simply an index, while the identifier is stored with each layer.
 * SetLayers rebuilds the whole list, and both the constructor and Load go through it.
 */
#include "engine/render/SortingLayers.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.hpp"
#include "engine/core/Log.hpp"

namespace engine {

SortingLayers::SortingLayers() {
    SetLayers({"Default"});
}

void SortingLayers::SetLayers(const std::vector<std::string>& namesInOrder) {
    layers_.clear();
    // Identifier 0 is kept for "Default" wherever it is listed: Background, Default, UI get
    // identifiers 1, 0, 2 and ranks 0, 1, 2.
    int next = 1;
    bool hasDefault = false;
    for (const std::string& n : namesInOrder) {
        // A repeated name keeps its first position and uses up no identifier.
        if (NameToID(n) >= 0) continue;
        if (n == "Default") {
            hasDefault = true;
            layers_.push_back({n, 0});
        } else {
            layers_.push_back({n, next++});
        }
    }
    // An unlisted "Default" goes in front, so it draws first.
    if (!hasDefault) layers_.insert(layers_.begin(), {"Default", 0});
}

bool SortingLayers::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log::Error("Sorting layers " + file.string() + ": cannot open the file");
        return false;
    }
    try {
        const nlohmann::json j = nlohmann::json::parse(in);
        // Reached only after parsing, and the names are converted before the call, so a failed
        // load leaves the current layers in place.
        SetLayers(j.at("layers").get<std::vector<std::string>>());
    } catch (const nlohmann::json::exception& e) {
        Log::Error("Sorting layers " + file.string() + ": " + JsonText::Clip(e.what(), 200));
        return false;
    }
    return true;
}

int SortingLayers::NameToID(const std::string& name) const {
    for (const Layer& l : layers_)
        if (l.name == name) return l.id;
    return -1;
}

std::string SortingLayers::IDToName(int id) const {
    for (const Layer& l : layers_)
        if (l.id == id) return l.name;
    return {};
}

int SortingLayers::Rank(int id) const {
    int defaultRank = 0;
    for (size_t i = 0; i < layers_.size(); ++i) {
        if (layers_[i].id == id) return static_cast<int>(i);
        if (layers_[i].id == 0) defaultRank = static_cast<int>(i);
    }
    return defaultRank;
}

}  // namespace engine
