#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineModule.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Rect.hpp"
#include "engine/render/DrawCommand.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/RenderQueue.hpp"
#include "engine/render/SortingLayers.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/TextRasterizer.hpp"
#include "engine/render/TextStyle.hpp"

namespace engine {

class Camera;
class RenderDevice;
class RenderTexture;
class RendererComponent;
class SpriteMask;

// Draws the frame: the world as every enabled camera sees it (render-texture cameras first, then the
// screen's cameras by depth), then the screen-space items (UI canvases) by their sort order. In the
// visibility phase it delivers the became-visible / became-invisible hooks from bounds and view rectangles,
// so they work headless as well.
//
// Screen-space drawing for the UI: pixels of the screen with (0, 0) at the lower left, y up. Items go
// into this frame's list during the UI's Draw phase (before the renderer's) and draw by ascending sort
// order, then in the order they were added. World-space items (world canvases) take a WorldSortKey and
// draw among the sprites.
class Renderer : public EngineModule {
  public:
    explicit Renderer(Engine& engine);
    ~Renderer() override;
    int order() const override { return RenderOrder; }

    void AfterUpdate() override;
    void Visibility() override;
    void Draw() override;

    // --- screen-space drawing (UI) ---
    void SubmitScreen(int sortOrder, DrawCommand command);
    void DrawScreenQuad(int sortOrder, const Rect& rect, Color color, std::optional<Rect> clip = {});
    void DrawScreenTexture(int sortOrder, const Rect& rect, std::shared_ptr<const Texture> texture, Rect uv,
                           Color color, std::optional<Rect> clip = {});
    // A sprite stretched over the rectangle; when sliced and the sprite has borders, the borders keep their
    // size (sprite pixels times borderScale) and the middle stretches.
    void DrawScreenSprite(int sortOrder, const Rect& rect, const Sprite& sprite, Color color,
                          bool sliced = false, float borderScale = 1.0f, std::optional<Rect> clip = {});
    // A rectangle through a material: the "Iris" kind draws the colour outside its circle; other kinds
    // multiply the colour by "_Color".
    void DrawScreenMaterialQuad(int sortOrder, const Rect& rect, Color color, const Material& material,
                                std::shared_ptr<const Texture> texture = nullptr, Rect uv = {0, 0, 1, 1},
                                std::optional<Rect> clip = {});
    // Text laid out in the rectangle (wrapping at its width when the style asks), aligned as the style says.
    void DrawScreenText(int sortOrder, const Rect& rect, const std::string& text, const TextStyle& style,
                        std::optional<Rect> clip = {});
    // World-space items drawn among the sprites (world canvases); positions in world units.
    void SubmitWorld(const WorldSortKey& key, DrawCommand command);

    // --- text ---
    // nullptr (logged once per face) when the font cannot be opened.
    Font* GetFont(const std::string& face, int pixelSize);
    Vector2 MeasureText(const std::string& text, const TextStyle& style, float maxWidth = 0.0f);
    // Cached for as long as it is used every frame.
    const TextImage& RenderText(const std::string& text, const TextStyle& style, float maxWidth = 0.0f);

    // --- output ---
    // The window's device; nullptr to draw nowhere (headless).
    void SetDevice(RenderDevice* device) { device_ = device; }
    RenderDevice* device() const { return device_; }
    // Keep each frame's draw lists even without a device, so a screenshot can be taken after a frame.
    void SetCaptureEnabled(bool enabled) { capture_ = enabled; }
    // Draws the last frame with the software renderer into a PNG at the display size; false with a log line.
    bool SaveScreenshot(const std::filesystem::path& file);
    // Draws the last frame with the software renderer into a texture of the display size.
    std::shared_ptr<Texture> RenderLastFrame();

    // --- scene data ---
    SortingLayers& sortingLayers() { return sortingLayers_; }
    void Register(RendererComponent& renderer);
    void RegisterMask(SpriteMask& mask);
    // The union of the enabled cameras' views this frame (for culling large items such as tilemaps).
    const std::optional<Rect>& cullRect() const { return cullRect_; }
    // The view rectangles of the enabled cameras, as the visibility pass saw them.
    std::vector<Rect> CameraViews() const;

  private:
    struct ScreenItem {
        int order;
        uint64_t sequence;
        DrawCommand command;
    };
    struct CameraPass {
        Rect view;
        Color background;
        std::shared_ptr<RenderTexture> target;
        int pixelWidth;
        int pixelHeight;
    };
    struct Frame {
        std::vector<CameraPass> passes;
        RenderQueue world;
        std::vector<ScreenItem> screen;
        int width = 0;
        int height = 0;
    };
    struct CachedText {
        TextImage image;
        int64_t lastUsed = 0;
    };

    void BuildFrame();
    void RenderFrame(RenderDevice& device, Frame& frame);
    void DrawWorld(RenderDevice& device, Frame& frame, const CameraPass& pass);
    void DeliverVisibility(RendererComponent& r, bool visible);
    void PruneTextCache();

    std::vector<Handle<RendererComponent>> renderers_;
    std::vector<Handle<SpriteMask>> masks_;
    SortingLayers sortingLayers_;
    RenderDevice* device_ = nullptr;
    bool capture_ = false;
    std::optional<Rect> cullRect_;
    std::vector<ScreenItem> screenItems_;
    std::vector<RenderQueue::Item> worldItems_;
    uint64_t screenSequence_ = 0;
    Frame frame_;
    std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts_;
    std::map<std::string, bool> fontFailed_;
    std::map<std::string, CachedText> texts_;
};

}  // namespace engine
