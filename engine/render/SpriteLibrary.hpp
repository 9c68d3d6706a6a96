#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/render/SpriteLibraryAsset.hpp"

namespace engine {

// The sprite library an object's animations take their frames from; swapping the asset changes every
// frame at once.
class SpriteLibrary : public Component {
  public:
    std::shared_ptr<const SpriteLibraryAsset> spriteLibraryAsset;

    static void Reflect(TypeBuilder<SpriteLibrary>& t) {
        t.Field("spriteLibraryAsset", &SpriteLibrary::spriteLibraryAsset);
    }
    bool IsGameBehaviour() const override { return false; }

    std::shared_ptr<const Sprite> GetSprite(const std::string& category, const std::string& label) const {
        return spriteLibraryAsset ? spriteLibraryAsset->GetSprite(category, label) : nullptr;
    }
};

}  // namespace engine
