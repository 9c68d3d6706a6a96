#pragma once

#include <memory>

#include "engine/core/Color.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/render/RendererComponent.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

template <class E>
struct EnumNames;
template <>
struct EnumNames<SpriteDrawMode> {
    static constexpr std::pair<const char*, SpriteDrawMode> values[] = {{"Simple", SpriteDrawMode::Simple},
                                                                        {"Sliced", SpriteDrawMode::Sliced},
                                                                        {"Tiled", SpriteDrawMode::Tiled}};
};

// Draws one sprite at its object's transform: flips mirror about the pivot, colour (with alpha) and the
// material's "_Color" multiply it; sliced and tiled modes fill `size` world units.
class SpriteRenderer : public RendererComponent {
  public:
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vector2 size{1.0f, 1.0f};
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    static void Reflect(TypeBuilder<SpriteRenderer>& t);

    Rect bounds() const override;
    void Collect(RenderQueue& queue) override;
    // Alpha only, the colour kept.
    void SetAlpha(float a) { color.a = a; }

  private:
    struct LocalQuad {
        Rect rect;
        Rect uv;
    };
    std::vector<LocalQuad> LocalQuads() const;
    Rect LocalRect() const;
};

}  // namespace engine
