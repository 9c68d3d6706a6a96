#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.hpp"

namespace engine {

class AssetCache;

// Sprites by category and label, so animation frames can name ("run", "2") and the library in use
// decides which picture that is. Content:
//   {"sheet": "sprites/hero.json", "categories": {"run": ["run_0", "run_1"], "idle": {"0": "idle_0"}}}
// A list gives labels "0", "1", …; a name with '#' ("sprites/other.json#x") is taken from that sheet.
class SpriteLibraryAsset {
  public:
    static std::shared_ptr<SpriteLibraryAsset> LoadFile(AssetCache& assets, const std::filesystem::path& file,
                                                        const std::string& shownPath);

    std::shared_ptr<const Sprite> GetSprite(const std::string& category, const std::string& label) const;
    void Add(const std::string& category, const std::string& label, std::shared_ptr<const Sprite> sprite);
    std::vector<std::string> categories() const;

  private:
    std::map<std::string, std::map<std::string, std::shared_ptr<const Sprite>>> sprites_;
};

}  // namespace engine
