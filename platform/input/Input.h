#pragma once
// What the game reads of the player's hands: named axes and buttons, keys by code, the pointer
// (mouse and touches), the device's tilt, and the virtual axes of on-screen controls.
//
// Design decisions:
// - Every read goes to the current world's InputSystem (made on first use, with
//   content/input.json). Values change only at the start of a frame, so every component of a
//   frame, physics steps included, reads the same state. Without a world every read is 0/false.
// - A name not defined in content/input.json reads 0 (logged once): the game's tables treat
//   unknown names the same way, and a typo must not end a match.
// - Pointer positions are pixels of the window with the origin at its top left, y down, the same
//   space the canvas is laid out and painted in. Mouse buttons: 0 left, 1 right, 2 middle.
// - "Down" and "Up" are true during the one frame in which the press or the release happened.
// - The mouse is a pointer once it has moved or clicked (a device, or an input script writing a
//   mouse control); before that, as in a headless run that never touches it, there is none.
// - Virtual axes are a separate table that on-screen controls register and set; a name that was
//   never registered is registered on first read and reads 0. They never mix into named axes.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};       // pixels, top-left origin
    Vector2 deltaPosition{0.0f};  // movement this frame
    TouchPhase phase = TouchPhase::Began;
};

/// One pointer for the canvas: the mouse (id 0) or a finger (id 1 + finger number).
struct Pointer {
    int id = 0;
    bool isTouch = false;
    Vector2 position{0.0f};  // pixels, top-left origin
    Vector2 delta{0.0f};     // movement this frame
    bool pressed = false;    // went down this frame
    bool held = false;       // down now
    bool released = false;   // went up this frame
};

class Input {
public:
    /// The named axis with its gravity and sensitivity applied, -1..1 (mouse axes may exceed it).
    static float GetAxis(const std::string& name);
    /// The named axis without smoothing: digital parts are exactly -1, 0 or 1.
    static float GetAxisRaw(const std::string& name);
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);
    /// Whether content/input.json defines this name.
    static bool IsAxisDefined(const std::string& name);

    /// Keys, mouse buttons (323..329) and pad buttons (330..389) by key code.
    static bool GetKey(int keyCode);
    static bool GetKeyDown(int keyCode);
    static bool GetKeyUp(int keyCode);
    static bool anyKey();
    static bool anyKeyDown();

    static Vector2 mousePosition();
    static Vector2 mouseDelta();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static int touchCount();
    /// Touch by index 0..touchCount()-1; a default Touch when out of range.
    static Touch GetTouch(int index);
    /// The mouse first, then every finger down or released this frame.
    static std::vector<Pointer> pointers();

    /// Device acceleration in g: the accelerometer when there is one, else the setting
    /// "input.acceleration" ([x, y, z], default 0), or what an input script wrote.
    static Vector3 acceleration();

    /// Names of the connected pads by slot (empty string for a free slot).
    static std::vector<std::string> GetJoystickNames();
};

class VirtualInput {
public:
    static void Register(const std::string& name);
    static void Unregister(const std::string& name);
    static bool IsRegistered(const std::string& name);
    /// Sets the axis, registering it when needed.
    static void SetAxis(const std::string& name, float value);
    /// The axis value; registers an unknown name and reads 0.
    static float GetAxis(const std::string& name);
};

}  // namespace platform
