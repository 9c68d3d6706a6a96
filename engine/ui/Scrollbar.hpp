#pragma once

#include "engine/core/EventList.hpp"
#include "engine/ui/FillDirection.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

// A handle in a track: value 0..1 is the handle's place, size 0..1 its share of the track. Setting a
// different value raises onValueChanged. Dragging moves the handle; navigation along its axis steps it.
class Scrollbar : public Selectable, public DragHandler, public BeginDragHandler {
  public:
    Handle<RectTransform> handleRect;
    FillDirection direction = FillDirection::LeftToRight;
    // Above 1, the value snaps to that many evenly spaced steps.
    int numberOfSteps = 0;
    EventList<float> onValueChanged;

    static void Reflect(TypeBuilder<Scrollbar>& t);
    void Awake() override;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float size() const { return size_; }
    void SetSize(float s);

    void RefreshVisualState() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnMove(const AxisEventData& data) override;

  private:
    float Snapped(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vector2 screenPoint);

    float value_ = 0.0f;
    float size_ = 0.2f;
};

}  // namespace engine
