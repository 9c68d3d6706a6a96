/*
 * Draws a raw image as one command, textured or, without a texture, a solid box in the same
 * rectangle; uvRect is passed on in both cases.
 */
#include "engine/ui/RawImage.hpp"

#include "engine/render/Sprite.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

void RawImage::Reflect(TypeBuilder<RawImage>& t) {
    t.Field("texture", &RawImage::texture);
    t.Field("uvRect", &RawImage::uvRect);
}

void RawImage::Populate(std::vector<UiDrawCommand>& out, const UiDrawContext& ctx) const {
    UiDrawCommand cmd = BaseCommand(texture ? UiDrawCommand::Kind::Texture : UiDrawCommand::Kind::Solid, ctx);
    cmd.texture = texture;
    cmd.uvRect = uvRect;
    out.push_back(std::move(cmd));
}

}  // namespace engine
