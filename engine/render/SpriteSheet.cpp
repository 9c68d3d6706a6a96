/*
 * Reads a JSON description of a picture and cuts the picture into named sprites that share one
 * texture. LoadFile wraps Read, which loads the texture, takes the sheet-wide pixels per unit and
 * pivot, then adds the grid cells and after them the listed sprites. A file without a usable
 * picture gives nullptr, while a bad sprite entry is logged and skipped and the rest kept. Add
 * keeps the ordered list and the name index in step, and Find relies on that.
 */
#include "engine/render/SpriteSheet.hpp"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.hpp"
#include "engine/core/Log.hpp"

namespace engine {
namespace {

using Json = nlohmann::json;

// Writes out only when both numbers were read, so on failure the caller's default survives. The
// pivot handling below depends on this.
bool ReadPair(const Json& j, Vector2& out) {
    Vector2 v;
    if (!j.is_array() || j.size() != 2 || !JsonText::ToFloat(j[0], v.x) || !JsonText::ToFloat(j[1], v.y))
        return false;
    out = v;
    return true;
}

bool ReadRect(const Json& j, Rect& out) {
    float v[4];
    if (!j.is_array() || j.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i)
        if (!JsonText::ToFloat(j[i], v[i])) return false;
    out = Rect(v[0], v[1], v[2], v[3]);
    return true;
}

// A whole number in [1, limit] under key, or fallback (logged) when it is there but is not one.
int ReadCellSize(const Json& grid, const char* key, int limit, const std::string& shownPath) {
    auto it = grid.find(key);
    // This default is not checked against limit: a picture 10 pixels wide then gets 10 / 16 = 0
    // columns. A bad value returns 0 instead, which the caller also turns into no cells.
    if (it == grid.end()) return 16;
    // Compared as 64-bit before the cast, so a number too large for int is refused and not cut
    // down to a wrong one.
    if (it->is_number_integer() && it->get<int64_t>() >= 1 && it->get<int64_t>() <= limit)
        return static_cast<int>(it->get<int64_t>());
    Log::Error("Sprite sheet " + shownPath + ": grid " + key + " " + JsonText::Excerpt(*it) +
               " must be a whole number of pixels from 1 to the picture's size; no grid cells made");
    return 0;
}

std::shared_ptr<Sprite> ReadSprite(const Json& s, const std::shared_ptr<const Texture>& tex, Vector2 pivot,
                                   float ppu, const std::string& shownPath) {
    Rect rect;
    // The order matters: value() throws on anything but an object, and reading a missing key of a
    // const object is undefined. A missing rect becomes a null value, which ReadRect refuses.
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string() ||
        !ReadRect(s.value("rect", Json()), rect)) {
        Log::Error("Sprite sheet " + shownPath + ": a sprite needs a name and a rect [x, y, w, h]");
        return nullptr;
    }
    // pivot arrives holding the sheet's value, which stays in use when the sprite has none or a
    // bad one.
    if (s.contains("pivot") && !ReadPair(s["pivot"], pivot))
        Log::Error("Sprite sheet " + shownPath + ": bad pivot of '" +
                   JsonText::Clip(s["name"].get<std::string>()) + "'");
    auto sprite = std::make_shared<Sprite>(tex, rect, pivot, ppu, s["name"].get<std::string>());
    Rect border;
    // ReadRect serves here as a reader of four numbers; x, y, width and height carry left, bottom,
    // right and top.
    if (s.contains("border") && ReadRect(s["border"], border))
        sprite->SetBorder(border.x, border.y, border.width, border.height);
    return sprite;
}

}  // namespace

void SpriteSheet::Add(std::shared_ptr<const Sprite> sprite) {
    // The size before push_back is the index the sprite will get, and the name must be read before
    // the pointer is moved away. With a repeated name both sprites stay in the list but Find
    // returns the later one, so a listed sprite takes over the name of a grid cell.
    byName_[sprite->name()] = sprites_.size();
    sprites_.push_back(std::move(sprite));
}

std::shared_ptr<const Sprite> SpriteSheet::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : sprites_[it->second];
}

std::shared_ptr<SpriteSheet> SpriteSheet::LoadFile(const std::filesystem::path& file,
                                                   const std::string& shownPath) {
    // Read itself catches only parse errors; this covers JSON exceptions thrown while the values
    // are used.
    try {
        return Read(file, shownPath);
    } catch (const Json::exception& e) {
        Log::Error("Sprite sheet " + shownPath + ": " + JsonText::Clip(e.what(), 200) + "; sheet not loaded");
        return nullptr;
    }
}

std::shared_ptr<SpriteSheet> SpriteSheet::Read(const std::filesystem::path& file,
                                               const std::string& shownPath) {
    std::ifstream in(file);
    if (!in) {
        Log::Error("Sprite sheet " + shownPath + ": cannot open the file");
        return nullptr;
    }
    Json j;
    try {
        j = Json::parse(in);
    } catch (const Json::exception& e) {
        Log::Error("Sprite sheet " + shownPath + ": not valid JSON (" + JsonText::Clip(e.what(), 200) + ")");
        return nullptr;
    }
    if (!j.is_object() || !j.contains("image") || !j["image"].is_string()) {
        Log::Error("Sprite sheet " + shownPath + ": \"image\" must name the picture");
        return nullptr;
    }
    const std::string image = j["image"].get<std::string>();
    // The picture's path is taken relative to the folder of the description file.
    auto texture = Texture::LoadFile(file.parent_path() / image, shownPath + " (" + image + ")");
    if (!texture) return nullptr;
    float ppu = 16.0f;
    if (auto it = j.find("pixelsPerUnit"); it != j.end() && (!JsonText::ToFloat(*it, ppu) || ppu <= 0.0f)) {
        Log::Error("Sprite sheet " + shownPath + ": pixelsPerUnit " + JsonText::Excerpt(*it) +
                   " must be a number above 0; 16 used");
        // A number of 0 or less has already been written to ppu by the check, so the default must
        // be set again.
        ppu = 16.0f;
    }
    Vector2 pivot{0.5f, 0.5f};
    if (j.contains("pivot") && !ReadPair(j["pivot"], pivot))
        Log::Error("Sprite sheet " + shownPath + ": bad pivot " + JsonText::Excerpt(j["pivot"]) +
                   "; centre used");
    auto sheet = std::make_shared<SpriteSheet>(texture);
    if (auto grid = j.find("grid"); grid != j.end() && grid->is_object()) {
        const int w = ReadCellSize(*grid, "width", std::max(texture->width(), 1), shownPath);
        const int h = ReadCellSize(*grid, "height", std::max(texture->height(), 1), shownPath);
        Json names = Json::array();
        if (auto n = grid->find("names"); n != grid->end() && n->is_array()) names = *n;
        // Only whole cells count: 50 pixels with cells of 16 give 3 columns and leave 2 pixels
        // unused. A size of 0 must not reach the division.
        const int cols = w > 0 ? texture->width() / w : 0;
        const int rows = h > 0 ? texture->height() / h : 0;
        for (int i = 0; i < cols * rows; ++i) {
            // A cell whose name is absent or not a string is named after its index.
            const std::string name =
                i < static_cast<int>(names.size()) && names[static_cast<size_t>(i)].is_string()
                    ? names[static_cast<size_t>(i)].get<std::string>()
                    : std::to_string(i);
            // Cells run row by row from the top left: with 3 columns of 16 by 16 cells, cell 4 is
            // column 1 of row 1, at (16, 16).
            const Rect r(static_cast<float>((i % cols) * w), static_cast<float>((i / cols) * h),
                         static_cast<float>(w), static_cast<float>(h));
            sheet->Add(std::make_shared<Sprite>(texture, r, pivot, ppu, name));
        }
    }
    if (auto list = j.find("sprites"); list != j.end()) {
        if (!list->is_array()) {
            Log::Error("Sprite sheet " + shownPath + ": \"sprites\" must be a list");
            // The grid cells made so far are kept.
            return sheet;
        }
        for (const Json& s : *list) {
            if (auto sprite = ReadSprite(s, texture, pivot, ppu, shownPath)) sheet->Add(std::move(sprite));
        }
    }
    return sheet;
}

}  // namespace engine
