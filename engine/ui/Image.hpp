#pragma once

#include <memory>

#include "engine/ui/Graphic.hpp"

namespace engine {

class Material;
class Sprite;

// A sprite drawn in the element's rectangle, tinted by its colour; without a sprite, a plain coloured box.
class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced };

    std::shared_ptr<const Sprite> sprite;
    Type type = Type::Simple;
    // A material effect (shared: a change made to it shows on every image that uses it).
    std::shared_ptr<const Material> material;

    static void Reflect(TypeBuilder<Image>& t);
    // The shared material itself, for changing it in place; nullptr without one.
    std::shared_ptr<Material> sharedMaterial() const;
    void Populate(std::vector<UiDrawCommand>& out, const UiDrawContext& ctx) const override;
};

template <>
struct EnumNames<Image::Type> {
    static constexpr std::pair<const char*, Image::Type> values[] = {{"Simple", Image::Type::Simple},
                                                                     {"Sliced", Image::Type::Sliced}};
};

}  // namespace engine
