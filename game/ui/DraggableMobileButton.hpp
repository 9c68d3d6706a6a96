#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/ui/UiEventHandlers.hpp"
#include "game/ui/MobileRebindingData.hpp"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

// The editor's copy of one on-screen button: selected by a touch or click, moved by dragging. It keeps
// the scene's placement as its default, so a reset always goes back there.
class DraggableMobileButton : public engine::Component,
                              public engine::PointerDownHandler,
                              public engine::DragHandler {
  public:
    std::string buttonID;
    engine::Vector2 defaultPosition;
    float defaultScale = 1.0f;
    engine::Vector2 mousePosOffset;
    engine::Handle<engine::Image> image;
    engine::Handle<engine::RectTransform> rectTransform;

    static void Reflect(engine::TypeBuilder<DraggableMobileButton>& t);
    void OnEnable() override;
    void Start() override;
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;

    MobileButtonData GetData() const;
    void SetScale(float scale);
    float scale() const;
    void ResetButton();
    void UnselectButton();
    void Highlight();
};

}  // namespace game
