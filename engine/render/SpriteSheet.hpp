#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.hpp"

namespace engine {

// One image cut into named sprites, described by a JSON file beside it:
//   {"image": "hero.png", "pixelsPerUnit": 16, "pivot": [0.5, 0],
//    "sprites": [{"name": "idle_0", "rect": [0, 0, 16, 16], "pivot": [0.5, 0], "border": [l, b, r, t]}]}
// or a regular grid: "grid": {"width": 16, "height": 16, "names": ["idle_0", "idle_1", ...]}.
// Rectangles are in pixels from the image's top-left.
class SpriteSheet {
  public:
    explicit SpriteSheet(std::shared_ptr<const Texture> texture) : texture_(std::move(texture)) {}

    // nullptr with a log line naming the file and the reason.
    static std::shared_ptr<SpriteSheet> LoadFile(const std::filesystem::path& file,
                                                 const std::string& shownPath);

    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    std::shared_ptr<const Sprite> Find(const std::string& name) const;
    const std::vector<std::shared_ptr<const Sprite>>& sprites() const { return sprites_; }
    void Add(std::shared_ptr<const Sprite> sprite);

  private:
    static std::shared_ptr<SpriteSheet> Read(const std::filesystem::path& file, const std::string& shownPath);

    std::shared_ptr<const Texture> texture_;
    std::vector<std::shared_ptr<const Sprite>> sprites_;
    std::map<std::string, size_t> byName_;
};

}  // namespace engine
