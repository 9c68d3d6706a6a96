#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/EngineModule.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Rect.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/ui/UiDrawCommand.hpp"

namespace engine {

class Canvas;
class EventSystem;
class Graphic;
class UiRenderBackend;

// Runs the UI: fits canvases to the screen, arranges layout groups, tints selectables for their state,
// answers pointer hits and hands the draw commands of every canvas, in order, to the render backend.
class UiModule : public EngineModule {
  public:
    explicit UiModule(Engine& engine);
    ~UiModule() override;
    int order() const override { return UiOrder; }
    void Draw() override;

    // Canvas sizes and layout groups; once a frame before pointer hits and drawing, or now when forced.
    void UpdateLayout(bool force = false);
    // Root canvases in draw order: ascending sorting order, then creation order.
    std::vector<Canvas*> RootCanvasesInDrawOrder() const;
    // Objects whose graphics take a pointer at a screen point, topmost first.
    std::vector<GameObject*> RaycastAll(Vector2 screenPoint);
    // The commands built by the last Draw.
    const std::vector<UiDrawCommand>& drawList() const { return drawList_; }
    std::vector<UiDrawCommand> BuildDrawList();
    // Where the commands go; by default the renderer's screen-space list when there is a renderer.
    void SetRenderBackend(UiRenderBackend* backend) { backend_ = backend; }

    EventSystem* eventSystem() const;
    void AddEventSystem(EventSystem& system);
    void RemoveEventSystem(EventSystem& system);

    // The input side turns system text entry (with its on-screen keyboard) on and off through this hook.
    void SetTextInputHook(std::function<void(bool)> hook) { textInputHook_ = std::move(hook); }
    void RequestTextInput(bool active);
    bool textInputActive() const { return textInputActive_; }

  private:
    struct Visit {
        Graphic* graphic;
        float groupAlpha;
        bool raycastsAllowed;
        std::optional<Rect> clip;
        int sortingOrder;
        bool canvasTakesPointer;
    };
    std::vector<Visit> CollectGraphics() const;

    UiRenderBackend* backend_ = nullptr;
    std::unique_ptr<UiRenderBackend> rendererBackend_;
    std::vector<UiDrawCommand> drawList_;
    std::vector<Handle<EventSystem>> eventSystems_;
    std::function<void(bool)> textInputHook_;
    bool textInputActive_ = false;
    int64_t layoutFrame_ = -1;
};

}  // namespace engine
