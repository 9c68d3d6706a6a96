#pragma once

#include "engine/core/EventList.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/ui/UiEventHandlers.hpp"

namespace engine {

class RectTransform;
class Scrollbar;

// A scroll view: content moved inside a viewport by dragging, the wheel (or the UI "Scroll" action) and its
// scroll bars. The normalised position is (0, 0) at the content's lower-left end and (1, 1) at its
// upper-right.
class ScrollRect : public Component,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
  public:
    enum class MovementType { Unrestricted, Clamped };

    Handle<RectTransform> content;
    // Empty: the scroll view's own rectangle.
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    // Canvas units per wheel step.
    float scrollSensitivity = 20.0f;
    Handle<Scrollbar> horizontalScrollbar;
    Handle<Scrollbar> verticalScrollbar;
    EventList<Vector2> onValueChanged;

    static void Reflect(TypeBuilder<ScrollRect>& t);
    bool IsGameBehaviour() const override { return false; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;

  private:
    RectTransform* ViewRect() const;
    // Content and view bounds in the viewport's local space.
    bool Bounds(Rect& contentBounds, Rect& viewBounds) const;
    // Moves the content by a delta in viewport space.
    void MoveContent(Vector2 delta);
    void ClampContent();
    void SyncScrollbars();
    void Changed();

    Vector2 dragStartPointer_;
    Vector2 dragStartContent_;
    bool dragging_ = false;
    Vector2 lastReported_{-1.0f, -1.0f};
    int hListener_ = 0;
    int vListener_ = 0;
    bool syncing_ = false;
};

template <>
struct EnumNames<ScrollRect::MovementType> {
    static constexpr std::pair<const char*, ScrollRect::MovementType> values[] = {
        {"Unrestricted", ScrollRect::MovementType::Unrestricted},
        {"Elastic", ScrollRect::MovementType::Clamped},
        {"Clamped", ScrollRect::MovementType::Clamped}};
};

}  // namespace engine
