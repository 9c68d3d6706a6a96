#pragma once

#include "engine/ui/PointerEventData.hpp"

namespace engine {

// Interfaces a component implements to hear UI events sent to its object. Every active, switched-on
// component of the object that implements one receives the event.

enum class MoveDirection { Left, Up, Right, Down, None };

struct AxisEventData {
    MoveDirection moveDir = MoveDirection::None;
    Vector2 moveVector;
};

class PointerEnterHandler {
  public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};
class PointerExitHandler {
  public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};
class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};
// A press and a release on the same object.
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};
// Drags start once the pointer has moved beyond the event system's threshold from the press position.
class BeginDragHandler {
  public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};
class EndDragHandler {
  public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};
// The mouse wheel or the UI "Scroll" action over the object.
class ScrollHandler {
  public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& data) = 0;
};
class SelectHandler {
  public:
    virtual ~SelectHandler() = default;
    virtual void OnSelect() = 0;
};
class DeselectHandler {
  public:
    virtual ~DeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
// Navigation while the object is selected.
class MoveHandler {
  public:
    virtual ~MoveHandler() = default;
    virtual void OnMove(const AxisEventData& data) = 0;
};
class SubmitHandler {
  public:
    virtual ~SubmitHandler() = default;
    virtual void OnSubmit() = 0;
};
class CancelHandler {
  public:
    virtual ~CancelHandler() = default;
    virtual void OnCancel() = 0;
};

}  // namespace engine
