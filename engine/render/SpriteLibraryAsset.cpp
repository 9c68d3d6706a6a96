/*
 * Builds a two-level table of sprites, category then label, from a JSON file and answers lookups
 * in it. LoadFile reads the file, loads the optional default sheet, then resolves the entries and
 * stores them through Add. A file that cannot be used gives nullptr, while an entry that names no
 * sprite is logged and left out, so a loaded library can have gaps.
 */
#include "engine/render/SpriteLibraryAsset.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/AssetCache.hpp"
#include "engine/core/JsonText.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/SpriteSheet.hpp"

namespace engine {

std::shared_ptr<const Sprite> SpriteLibraryAsset::GetSprite(const std::string& category,
                                                            const std::string& label) const {
    auto c = sprites_.find(category);
    if (c == sprites_.end()) return nullptr;
    auto l = c->second.find(label);
    return l == c->second.end() ? nullptr : l->second;
}

void SpriteLibraryAsset::Add(const std::string& category, const std::string& label,
                             std::shared_ptr<const Sprite> sprite) {
    // Creates the category on first use; a label that is already there gets the new sprite.
    sprites_[category][label] = std::move(sprite);
}

std::vector<std::string> SpriteLibraryAsset::categories() const {
    std::vector<std::string> out;
    // The map keeps its keys sorted, so names come out in key order and not in the order they were
    // added.
    for (const auto& [name, labels] : sprites_) out.push_back(name);
    return out;
}

std::shared_ptr<SpriteLibraryAsset> SpriteLibraryAsset::LoadFile(AssetCache& assets,
                                                                 const std::filesystem::path& file,
                                                                 const std::string& shownPath) {
    std::ifstream in(file);
    if (!in) {
        Log::Error("Sprite library " + shownPath + ": cannot open the file");
        return nullptr;
    }
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        Log::Error("Sprite library " + shownPath + ": not valid JSON (" + JsonText::Clip(e.what(), 200) +
                   ")");
        return nullptr;
    }
    if (!j.is_object() || !j.contains("categories") || !j["categories"].is_object()) {
        Log::Error("Sprite library " + shownPath + ": \"categories\" must be an object");
        return nullptr;
    }
    // Stays null when the file names no sheet; plain names then resolve to nothing and only names
    // with '#' can work.
    std::shared_ptr<const SpriteSheet> sheet;
    if (j.contains("sheet") && j["sheet"].is_string())
        sheet = assets.Load<SpriteSheet>(j["sheet"].get<std::string>());
    auto lib = std::make_shared<SpriteLibraryAsset>();
    auto resolve = [&](const std::string& name) -> std::shared_ptr<const Sprite> {
        if (name.find('#') != std::string::npos) return assets.Load<Sprite>(name);
        return sheet ? sheet->Find(name) : nullptr;
    };
    auto add = [&](const std::string& category, const std::string& label, const nlohmann::json& v) {
        std::shared_ptr<const Sprite> s = v.is_string() ? resolve(v.get<std::string>()) : nullptr;
        if (!s) {
            Log::Error("Sprite library " + shownPath + ": " + category + "/" + label + " names no sprite (" +
                       v.dump() + ")");
            return;
        }
        lib->Add(category, label, std::move(s));
    };
    for (auto& [category, labels] : j["categories"].items()) {
        if (labels.is_array()) {
            // The label is the position in the list, so a failed entry leaves a hole instead of
            // shifting the others: if the second of three fails, labels "0" and "2" exist.
            for (size_t i = 0; i < labels.size(); ++i) add(category, std::to_string(i), labels[i]);
        } else if (labels.is_object()) {
            for (auto& [label, v] : labels.items()) add(category, label, v);
        }
    }
    return lib;
}

}  // namespace engine
