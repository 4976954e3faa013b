#pragma once
// What the canvas UI reads from the player's devices, behind one small interface.
//
// Design decisions:
// - The UI reads its input through a UiInputSource: in the game the engine's input module
//   (EngineUiInput), in tests a ManualUiInput whose axes, keys and pointers are set frame by
//   frame, so every UI behaviour runs headless.
// - Screen points are window pixels with the origin at the top-left corner, y down: the same
//   space as the engine's input and the painter. (Inside a canvas, layout runs y up.)
// - Keys are the engine's key codes (platform/input/KeyCode.h): pad A is 330, Return 13.
// - The mouse is one pointer (kMousePointerId) that always reports its position; each touch is
//   a pointer of its own id that exists only while the finger is down.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"

namespace platform {

inline constexpr int kMousePointerId = -1;

struct UiPointer {
    int id = kMousePointerId;
    Vector2 position{0.0f};  // window pixels, top-left origin
    bool pressed = false;    // left button or finger down
};

class UiInputSource {
public:
    virtual ~UiInputSource() = default;
    /// The raw value of a named axis (-1..1, no smoothing).
    virtual float GetAxisRaw(const std::string& axis) const = 0;
    /// Held this frame.
    virtual bool GetKey(int keyCode) const = 0;
    /// Went down this frame.
    virtual bool GetKeyDown(int keyCode) const = 0;
    /// The mouse (when there is one) and every touch, this frame.
    virtual std::vector<UiPointer> Pointers() const = 0;
    /// Text typed this frame (UTF-8), for the input field being edited.
    virtual std::string TypedText() const = 0;
};

/// An input source whose values the owner sets; keys held persist until released.
class ManualUiInput final : public UiInputSource {
public:
    float GetAxisRaw(const std::string& axis) const override;
    bool GetKey(int keyCode) const override { return held_.count(keyCode) != 0; }
    bool GetKeyDown(int keyCode) const override { return down_.count(keyCode) != 0; }
    std::vector<UiPointer> Pointers() const override;
    std::string TypedText() const override { return typed_; }

    void SetAxis(const std::string& axis, float value) { axes_[axis] = value; }
    /// Holds a key from this frame on; it reads as pressed this frame.
    void PressKey(int keyCode);
    void ReleaseKey(int keyCode);
    /// Moves the mouse (it then exists as a pointer) and sets its button.
    void SetMouse(const Vector2& position, bool pressed);
    void RemoveMouse() { mousePresent_ = false; }
    /// Puts a finger down or moves it.
    void SetTouch(int id, const Vector2& position);
    void EndTouch(int id) { touches_.erase(id); }
    void Type(const std::string& text) { typed_ += text; }
    /// Call after each frame: presses and typed text last one frame.
    void EndFrame();

private:
    std::map<std::string, float> axes_;
    std::set<int> held_;
    std::set<int> down_;
    bool mousePresent_ = false;
    UiPointer mouse_;
    std::map<int, Vector2> touches_;
    std::string typed_;
};

}  // namespace platform
