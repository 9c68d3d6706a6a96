/*
 * Draws an image as a single command: BaseCommand supplies corners, colour and clip, and Populate
 * adds sprite, slicing and material.
 */
#include "engine/ui/Image.hpp"

#include "engine/render/Material.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite);
    t.Field("type", &Image::type);
    t.Field("material", &Image::material);
}

std::shared_ptr<Material> Image::sharedMaterial() const {
    return material ? Material::Shared(material) : nullptr;
}

void Image::Populate(std::vector<UiDrawCommand>& out, const UiDrawContext& ctx) const {
    UiDrawCommand cmd = BaseCommand(sprite ? UiDrawCommand::Kind::Sprite : UiDrawCommand::Kind::Solid, ctx);
    cmd.sprite = sprite;
    // Follows the type alone, so it can be true on a Solid command that has no sprite.
    cmd.sliced = type == Type::Sliced;
    cmd.material = material;
    out.push_back(std::move(cmd));
}

}  // namespace engine
