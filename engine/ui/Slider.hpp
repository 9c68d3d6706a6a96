#pragma once

#include "engine/core/EventList.hpp"
#include "engine/ui/FillDirection.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

// A value in a range, shown by a fill and a handle. Setting a different value (clamped, rounded for whole
// numbers) raises onValueChanged; the same value raises nothing. Pointer presses and drags set the value
// from the pointer; navigation along its axis steps it (1 for whole numbers, else a tenth of the range).
class Slider : public Selectable, public DragHandler {
  public:
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    FillDirection direction = FillDirection::LeftToRight;
    EventList<float> onValueChanged;

    static void Reflect(TypeBuilder<Slider>& t);
    void Awake() override;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetRange(float minValue, float maxValue);
    void SetWholeNumbers(bool whole);

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);
    float StepSize() const;

    void RefreshVisualState() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnMove(const AxisEventData& data) override;

  private:
    float Clamped(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vector2 screenPoint);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

}  // namespace engine
