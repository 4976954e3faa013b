#pragma once
// The input service of a world: raw device state, the named axes computed from it once per frame,
// input-script playback and the devices behind it all.
//
// Design decisions:
// - Devices, scripts and tests all write the same raw controls (SetControl); named axes, key codes
//   and pointers are computed from them in FrameBegin, before the physics steps. So a scripted
//   run, headless included, takes the path a player's hands take.
// - FrameBegin: pump the SDL events (when SDL runs: devices enabled or a window open), apply the
//   script events that are due, then make everything written since the last frame this frame's
//   presses, releases and movement, and update the axes with the frame's unscaled time (pauses at
//   time scale 0 still read input).
// - Game pads come through SDL's game-controller API with hot-plug: a pad takes the lowest free
//   slot (pad 1, pad 2, ...) when it connects and frees it, releasing its controls, when it goes.
// - The window module sees every SDL event the pump takes (platform/input/SdlEvents.h), so there
//   is one event loop for the window, the keyboard, the mouse and the pads.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/input/Control.h"
#include "platform/input/Input.h"
#include "platform/input/InputConfig.h"
#include "platform/input/InputScript.h"

namespace platform {

class InputSystem : public WorldSystem {
public:
    /// Starts with content/input.json when that file exists (LoadError when it is malformed).
    InputSystem();
    ~InputSystem() override;

    /// The current world's input system, made on first use; null without a world.
    static InputSystem* Current();

    void SetConfig(InputConfig config);
    void LoadConfig(const std::string& path);
    const InputConfig& config() const;

    void SetScript(std::vector<ScriptEvent> events);
    void LoadScript(const std::string& path);
    /// Every script event has been applied.
    bool scriptFinished() const;

    /// Opens SDL's game controllers (hot-plug) and accelerometer; false with a message on failure.
    bool EnableDevices(std::string* error = nullptr);
    bool devicesEnabled() const;

    /// Writes a raw control now, as a device event would (pressed = value other than 0).
    void SetControl(const Control& control, float value);
    /// The same by name; false when the name is no control.
    bool SetControl(const std::string& controlName, float value);
    /// Marks a pad slot connected or not (devices and tests); disconnecting releases its controls.
    void SetPadConnected(int pad, bool connected, const std::string& name = {});
    /// Releases every key, button and finger (the window lost focus).
    void ReleaseAll();

    void FrameBegin() override;

    // Reads behind the Input and VirtualInput statics.
    float Axis(const std::string& name, bool raw) const;
    bool Button(const std::string& name, int which) const;  // 0 held, 1 down, 2 up
    bool HasAxis(const std::string& name) const;
    bool Key(int keyCode, int which) const;  // 0 held, 1 down, 2 up
    bool AnyKey(bool downThisFrame) const;
    Vector2 mousePosition() const;
    Vector2 mouseDelta() const;
    std::vector<Touch> touches() const;
    std::vector<Pointer> pointers() const;
    Vector3 acceleration() const;
    std::vector<std::string> padNames() const;
    void RegisterVirtual(const std::string& name);
    void UnregisterVirtual(const std::string& name);
    bool IsVirtualRegistered(const std::string& name) const;
    void SetVirtualAxis(const std::string& name, float value);
    float VirtualAxis(const std::string& name);

    /// Applies the script events due by this time and updates the axes (FrameBegin's work).
    void Update(double now, float deltaTime);

    struct State;
    struct Devices;
    struct DevicesDeleter {
        void operator()(Devices* devices) const;
    };

private:
    void PumpEvents();

    std::unique_ptr<State> state_;
    std::unique_ptr<Devices, DevicesDeleter> devices_;
};

}  // namespace platform
