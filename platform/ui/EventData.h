#pragma once
// UI events and the interfaces a component implements to receive them.
//
// Design decisions:
// - A component receives an event by deriving from the handler interface (class VirtualJoy :
//   public Component, public IPointerDownHandler, ...). Only components that are active and
//   enabled receive events.
// - Pointer events go to the topmost raycast-target graphic under the pointer and then up its
//   parents to the first object with a handler of that kind; up and click go to the object that
//   took the press, drag to the object that took the drag. Selection events (select, deselect,
//   move, submit, cancel) go to every handler on the selected object itself.
// - pressEventCamera is the camera through which the press hit its canvas: null on screen
//   overlay canvases, which is what the screen-point conversion then expects.
#include "platform/core/Math.h"

namespace platform {

class Camera;  // the render module's camera; only ever passed through
class GameObject;
class EventSystem;

class BaseEventData {
public:
    explicit BaseEventData(EventSystem* system = nullptr) : eventSystem(system) {}
    virtual ~BaseEventData() = default;
    EventSystem* eventSystem = nullptr;
    /// A handler that consumes the event stops it going further up the parents.
    bool used = false;
    void Use() { used = true; }
};

class PointerEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;
    int pointerId = -1;
    Vector2 position{0.0f};       // window pixels, top-left origin
    Vector2 delta{0.0f};          // movement since the last frame
    Vector2 pressPosition{0.0f};  // where the press began
    const Camera* pressEventCamera = nullptr;
    const Camera* enterEventCamera = nullptr;
    GameObject* pointerPress = nullptr;     // the object that took the press
    GameObject* pointerDrag = nullptr;      // the object that takes the drag
    GameObject* pointerEnter = nullptr;     // the object under the pointer
    GameObject* rawPointerPress = nullptr;  // the graphic the press hit
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
};

enum class MoveDirection { Left, Up, Right, Down, None };

class AxisEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;
    Vector2 moveVector{0.0f};
    MoveDirection moveDir = MoveDirection::None;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(BaseEventData* eventData) = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData* eventData) = 0;
};
class IMoveHandler {
public:
    virtual ~IMoveHandler() = default;
    virtual void OnMove(AxisEventData& eventData) = 0;
};
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit(BaseEventData* eventData) = 0;
};
class ICancelHandler {
public:
    virtual ~ICancelHandler() = default;
    virtual void OnCancel(BaseEventData* eventData) = 0;
};

}  // namespace platform
