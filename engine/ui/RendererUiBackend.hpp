#pragma once

#include <array>

#include "engine/ui/UiRenderBackend.hpp"

namespace engine {

class Renderer;
struct DrawCommand;

// Hands the UI's draw commands to the renderer's screen-space list, canvas by canvas in sort order.
class RendererUiBackend : public UiRenderBackend {
  public:
    explicit RendererUiBackend(Renderer& renderer) : renderer_(renderer) {}
    void DrawUi(const std::vector<UiDrawCommand>& commands) override;

    // A quad (corners bottom-left, top-left, top-right, bottom-right) showing a texture rectangle given with
    // y up; a rectangle reaching past the texture's edges repeats the picture, so the quad is cut there.
    static void AddRepeatingQuad(DrawCommand& out, const std::array<Vector2, 4>& corners, Rect uv,
                                 Color color);

  private:
    void DrawOne(const UiDrawCommand& c);

    Renderer& renderer_;
};

}  // namespace engine
