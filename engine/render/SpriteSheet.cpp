#include "engine/render/SpriteSheet.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

using Json = nlohmann::json;

bool ReadPair(const Json& j, Vector2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

bool ReadRect(const Json& j, Rect& out) {
    if (!j.is_array() || j.size() != 4) return false;
    for (const auto& v : j)
        if (!v.is_number()) return false;
    out = Rect(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>());
    return true;
}

std::shared_ptr<Sprite> ReadSprite(const Json& s, const std::shared_ptr<const Texture>& tex, Vector2 pivot,
                                   float ppu, const std::string& shownPath) {
    Rect rect;
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string() ||
        !ReadRect(s.value("rect", Json()), rect)) {
        Log::Error("Sprite sheet " + shownPath + ": a sprite needs a name and a rect [x, y, w, h]");
        return nullptr;
    }
    if (s.contains("pivot") && !ReadPair(s["pivot"], pivot))
        Log::Error("Sprite sheet " + shownPath + ": bad pivot of '" + s["name"].get<std::string>() + "'");
    auto sprite = std::make_shared<Sprite>(tex, rect, pivot, ppu, s["name"].get<std::string>());
    Rect border;
    if (s.contains("border") && ReadRect(s["border"], border))
        sprite->SetBorder(border.x, border.y, border.width, border.height);
    return sprite;
}

}  // namespace

void SpriteSheet::Add(std::shared_ptr<const Sprite> sprite) {
    byName_[sprite->name()] = sprites_.size();
    sprites_.push_back(std::move(sprite));
}

std::shared_ptr<const Sprite> SpriteSheet::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : sprites_[it->second];
}

std::shared_ptr<SpriteSheet> SpriteSheet::LoadFile(const std::filesystem::path& file,
                                                   const std::string& shownPath) {
    std::ifstream in(file);
    if (!in) {
        Log::Error("Sprite sheet " + shownPath + ": cannot open the file");
        return nullptr;
    }
    Json j;
    try {
        j = Json::parse(in);
    } catch (const Json::parse_error& e) {
        Log::Error("Sprite sheet " + shownPath + ": not valid JSON (" + e.what() + ")");
        return nullptr;
    }
    if (!j.is_object() || !j.contains("image") || !j["image"].is_string()) {
        Log::Error("Sprite sheet " + shownPath + ": \"image\" must name the picture");
        return nullptr;
    }
    const std::string image = j["image"].get<std::string>();
    auto texture = Texture::LoadFile(file.parent_path() / image, shownPath + " (" + image + ")");
    if (!texture) return nullptr;
    const float ppu = j.value("pixelsPerUnit", 16.0f);
    Vector2 pivot{0.5f, 0.5f};
    if (j.contains("pivot")) ReadPair(j["pivot"], pivot);
    auto sheet = std::make_shared<SpriteSheet>(texture);
    if (auto grid = j.find("grid"); grid != j.end() && grid->is_object()) {
        const int w = grid->value("width", 16);
        const int h = grid->value("height", 16);
        const Json names = grid->value("names", Json::array());
        const int cols = w > 0 ? texture->width() / w : 0;
        const int rows = h > 0 ? texture->height() / h : 0;
        for (int i = 0; i < cols * rows; ++i) {
            const std::string name =
                i < static_cast<int>(names.size()) && names[static_cast<size_t>(i)].is_string()
                    ? names[static_cast<size_t>(i)].get<std::string>()
                    : std::to_string(i);
            const Rect r(static_cast<float>((i % cols) * w), static_cast<float>((i / cols) * h),
                         static_cast<float>(w), static_cast<float>(h));
            sheet->Add(std::make_shared<Sprite>(texture, r, pivot, ppu, name));
        }
    }
    for (const Json& s : j.value("sprites", Json::array())) {
        if (auto sprite = ReadSprite(s, texture, pivot, ppu, shownPath)) sheet->Add(std::move(sprite));
    }
    return sheet;
}

}  // namespace engine
