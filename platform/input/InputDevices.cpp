// The SDL side of input: the event pump, game controllers with hot-plug, the accelerometer.
#include <SDL.h>

#include <array>
#include <map>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlEvents.h"

namespace platform {

namespace detail {
namespace {
struct ListenerEntry {
    int id = 0;
    SdlEventListener fn;
};
// A static inside the function is built on the first call, so a listener may be added even while
// other globals are still being constructed.
std::vector<ListenerEntry>& Listeners() {
    static std::vector<ListenerEntry> listeners;
    return listeners;
}
}  // namespace

// Ids count up from 1 and aren't reused after a removal, so an old id can't remove a newer
// listener, and 0 can serve a caller as "none".
int AddSdlEventListener(SdlEventListener listener) {
    static int nextId = 0;
    Listeners().push_back({++nextId, std::move(listener)});
    return nextId;
}

// An unknown id changes nothing. The return right after erase matters, since erase invalidates the
// iterator the loop would step next.
void RemoveSdlEventListener(int id) {
    auto& all = Listeners();
    for (auto it = all.begin(); it != all.end(); ++it) {
        if (it->id == id) {
            all.erase(it);
            return;
        }
    }
}
}  // namespace detail

namespace {

// Used for both the start in EnableDevices and the shutdown in ~Devices; SDL counts starts per
// subsystem, so the two must name the same set.
constexpr Uint32 kDeviceSubsystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR;

// Maps an SDL key symbol to the code used as the index of a Key control. Symbols below 128 are
// ASCII and pass through, with capitals folded first: 'W' (87) becomes 'w' (119). The rest go
// through the table, and anything not covered gives kNone, which Handle drops.
int KeyCodeOf(SDL_Keycode sym) {
    if (sym >= 'A' && sym <= 'Z') return sym - 'A' + 'a';
    if (sym > 0 && sym < 128) return static_cast<int>(sym);
    switch (sym) {
        case SDLK_KP_0:
            return KeyCode::kKeypad0;
        case SDLK_KP_1:
            return KeyCode::kKeypad0 + 1;
        case SDLK_KP_2:
            return KeyCode::kKeypad0 + 2;
        case SDLK_KP_3:
            return KeyCode::kKeypad0 + 3;
        case SDLK_KP_4:
            return KeyCode::kKeypad0 + 4;
        case SDLK_KP_5:
            return KeyCode::kKeypad0 + 5;
        case SDLK_KP_6:
            return KeyCode::kKeypad0 + 6;
        case SDLK_KP_7:
            return KeyCode::kKeypad0 + 7;
        case SDLK_KP_8:
            return KeyCode::kKeypad0 + 8;
        case SDLK_KP_9:
            return KeyCode::kKeypad0 + 9;
        case SDLK_KP_PERIOD:
            return KeyCode::kKeypadPeriod;
        case SDLK_KP_DIVIDE:
            return KeyCode::kKeypadDivide;
        case SDLK_KP_MULTIPLY:
            return KeyCode::kKeypadMultiply;
        case SDLK_KP_MINUS:
            return KeyCode::kKeypadMinus;
        case SDLK_KP_PLUS:
            return KeyCode::kKeypadPlus;
        case SDLK_KP_ENTER:
            return KeyCode::kKeypadEnter;
        case SDLK_KP_EQUALS:
            return KeyCode::kKeypadEquals;
        case SDLK_UP:
            return KeyCode::kUpArrow;
        case SDLK_DOWN:
            return KeyCode::kDownArrow;
        case SDLK_RIGHT:
            return KeyCode::kRightArrow;
        case SDLK_LEFT:
            return KeyCode::kLeftArrow;
        case SDLK_INSERT:
            return KeyCode::kInsert;
        case SDLK_HOME:
            return KeyCode::kHome;
        case SDLK_END:
            return KeyCode::kEnd;
        case SDLK_PAGEUP:
            return KeyCode::kPageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::kPageDown;
        case SDLK_NUMLOCKCLEAR:
            return KeyCode::kNumLock;
        case SDLK_CAPSLOCK:
            return KeyCode::kCapsLock;
        case SDLK_SCROLLLOCK:
            return KeyCode::kScrollLock;
        case SDLK_RSHIFT:
            return KeyCode::kRightShift;
        case SDLK_LSHIFT:
            return KeyCode::kLeftShift;
        case SDLK_RCTRL:
            return KeyCode::kRightControl;
        case SDLK_LCTRL:
            return KeyCode::kLeftControl;
        case SDLK_RALT:
            return KeyCode::kRightAlt;
        case SDLK_LALT:
            return KeyCode::kLeftAlt;
        case SDLK_RGUI:
            return KeyCode::kRightCommand;
        case SDLK_LGUI:
            return KeyCode::kLeftCommand;
        case SDLK_PAUSE:
            return KeyCode::kPause;
        default:
            break;
    }
    // SDL's function keys lie in two separate runs, F1 to F12 and F13 onwards, so one subtraction
    // can't cover both. The codes returned are continuous: F12 gives kF1 + 11, F13 gives kF1 + 12,
    // F15 gives kF1 + 14.
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return KeyCode::kF1 + static_cast<int>(sym - SDLK_F1);
    if (sym >= SDLK_F13 && sym <= SDLK_F15) return KeyCode::kF1 + 12 + static_cast<int>(sym - SDLK_F13);
    return KeyCode::kNone;
}

// Gives the pad button index 0..19, which differs from SDL's own order: the left shoulder is 9 in
// SDL and 4 here. Buttons without a case, such as a touchpad click, give -1 and are ignored by
// Handle.
int PadButtonOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return 0;
        case SDL_CONTROLLER_BUTTON_B:
            return 1;
        case SDL_CONTROLLER_BUTTON_X:
            return 2;
        case SDL_CONTROLLER_BUTTON_Y:
            return 3;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return 4;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return 5;
        case SDL_CONTROLLER_BUTTON_BACK:
            return 6;
        case SDL_CONTROLLER_BUTTON_START:
            return 7;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return 8;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return 9;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return 10;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return 11;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return 12;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return 13;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return 14;
        case SDL_CONTROLLER_BUTTON_MISC1:
            return 15;
        case SDL_CONTROLLER_BUTTON_PADDLE1:
            return 16;
        case SDL_CONTROLLER_BUTTON_PADDLE2:
            return 17;
        case SDL_CONTROLLER_BUTTON_PADDLE3:
            return 18;
        case SDL_CONTROLLER_BUTTON_PADDLE4:
            return 19;
        default:
            return -1;
    }
}

// Sint16 reaches one step further down than up: -32768 / 32767 is about -1.00003, which the clamp
// brings back to -1. 32767 gives exactly 1.
float AxisValue(Sint16 v) {
    return math::Clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f);
}

/// Window points to drawable pixels (they differ on high-density screens).
Vector2 ToPixels(Uint32 windowId, int x, int y) {
    // A window 800 points wide with a 1600 pixel drawable has a scale of 2, so x = 100 becomes
    // 200. With an unknown window or a size of zero the scale stays 1, which also avoids a
    // division by zero.
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    float sx = 1.0f;
    float sy = 1.0f;
    if (window != nullptr) {
        int ww = 0;
        int wh = 0;
        int dw = 0;
        int dh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        if (ww > 0 && wh > 0 && dw > 0 && dh > 0) {
            sx = static_cast<float>(dw) / static_cast<float>(ww);
            sy = static_cast<float>(dh) / static_cast<float>(wh);
        }
    }
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

}  // namespace

// Owns the SDL handles and ties SDL's ids to the small slot numbers used in Control::device. It
// can exist with subsystemsOpen false: PumpEvents creates it for keyboard, mouse and touch alone,
// and EnableDevices adds pads and sensor later.
struct InputSystem::Devices {
    bool subsystemsOpen = false;
    std::array<SDL_GameController*, kMaxPads> pads{};
    // -1 marks a free slot, as SDL's instance ids start at 0. The four values match kMaxPads; with
    // a larger array the added ones would start as 0, a real id.
    std::array<SDL_JoystickID, kMaxPads> ids{-1, -1, -1, -1};
    SDL_Sensor* accelerometer = nullptr;
    SDL_SensorID accelerometerId = -1;
    std::array<SDL_FingerID, kMaxTouches> fingers{};
    std::array<bool, kMaxTouches> fingerUsed{};

    // Handles are closed before their subsystems are shut down, because closing needs them still
    // running. The shutdown runs only if EnableDevices had started them, so SDL's count stays
    // balanced.
    ~Devices() {
        for (auto*& pad : pads) {
            if (pad != nullptr) SDL_GameControllerClose(pad);
            pad = nullptr;
        }
        if (accelerometer != nullptr) SDL_SensorClose(accelerometer);
        if (subsystemsOpen) SDL_QuitSubSystem(kDeviceSubsystems);
    }

    // Also asks for an open pad, so a free slot can't match whatever id is passed. -1 means that
    // the event belongs to no pad held here.
    int SlotOf(SDL_JoystickID id) const {
        for (int i = 0; i < kMaxPads; ++i) {
            if (ids[static_cast<std::size_t>(i)] == id && pads[static_cast<std::size_t>(i)] != nullptr)
                return i;
        }
        return -1;
    }

    // Finds the slot of a finger, or with claim set takes the lowest free one. With fingers in
    // slots 0 and 1, lifting the first frees 0 and the next finger gets 0, while the other keeps
    // 1. A finger beyond the tenth gets -1.
    int FingerSlot(SDL_FingerID id, bool claim) {
        for (std::size_t i = 0; i < fingers.size(); ++i) {
            if (fingerUsed[i] && fingers[i] == id) return static_cast<int>(i);
        }
        if (!claim) return -1;
        for (std::size_t i = 0; i < fingers.size(); ++i) {
            if (!fingerUsed[i]) {
                fingerUsed[i] = true;
                fingers[i] = id;
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // deviceIndex is SDL's position in the current device list, which shifts as devices come and
    // go; the instance id fetched from it is what later events carry.
    void OpenPad(InputSystem& input, int deviceIndex) {
        if (!subsystemsOpen || !SDL_IsGameController(deviceIndex)) return;
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
        if (SlotOf(id) >= 0) return;  // already open (the add event repeats the ones found at start)
        int slot = -1;
        // The lowest free slot wins, and pads already connected keep theirs: if pad 1 is
        // unplugged, pad 2 stays pad 2 and the next arrival becomes pad 1. With four pads open, a
        // further one is left unopened.
        for (int i = 0; i < kMaxPads && slot < 0; ++i) {
            if (pads[static_cast<std::size_t>(i)] == nullptr) slot = i;
        }
        if (slot < 0) return;
        SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
        if (pad == nullptr) {
            LogWarning(std::string("cannot open a game pad: ") + SDL_GetError());
            return;
        }
        pads[static_cast<std::size_t>(slot)] = pad;
        ids[static_cast<std::size_t>(slot)] = id;
        const char* name = SDL_GameControllerName(pad);
        input.SetPadConnected(slot, true, name != nullptr ? name : "");
        LogInfo("game pad " + std::to_string(slot + 1) + " connected: " + (name != nullptr ? name : "?"));
    }

    // Takes the instance id, unlike OpenPad. Removal events for pads that never got a slot end at
    // the check below.
    void ClosePad(InputSystem& input, SDL_JoystickID id) {
        const int slot = SlotOf(id);
        if (slot < 0) return;
        SDL_GameControllerClose(pads[static_cast<std::size_t>(slot)]);
        pads[static_cast<std::size_t>(slot)] = nullptr;
        ids[static_cast<std::size_t>(slot)] = -1;
        input.SetPadConnected(slot, false);
        LogInfo("game pad " + std::to_string(slot + 1) + " disconnected");
    }

    // Translates one SDL event into SetControl calls. Events from unknown devices, or with buttons
    // and axes that have no counterpart, are dropped, so indices passed on stay within the ranges
    // that Control describes.
    void Handle(InputSystem& input, const SDL_Event& e) {
        switch (e.type) {
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // SDL repeats the key-down event while a key is held; only the first one is a
                // press.
                if (e.key.repeat != 0) break;
                const int code = KeyCodeOf(e.key.keysym.sym);
                if (code != KeyCode::kNone)
                    input.SetControl(Control{ControlKind::Key, 0, code}, e.type == SDL_KEYDOWN ? 1.0f : 0.0f);
                break;
            }
            case SDL_MOUSEMOTION: {
                // SDL can imitate a mouse from touches. Those events are skipped here and for the
                // buttons, or one finger would act as both a touch and the mouse.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                const Vector2 p = ToPixels(e.motion.windowID, e.motion.x, e.motion.y);
                input.SetControl(Control{ControlKind::MouseX, 0, 0}, p.x);
                input.SetControl(Control{ControlKind::MouseY, 0, 0}, p.y);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                int button = -1;
                // SDL counts left, middle, right as 1, 2, 3, while the codes from kMouse0 run
                // left, right, middle; subtracting 1 would swap the last two.
                switch (e.button.button) {
                    case SDL_BUTTON_LEFT:
                        button = 0;
                        break;
                    case SDL_BUTTON_RIGHT:
                        button = 1;
                        break;
                    case SDL_BUTTON_MIDDLE:
                        button = 2;
                        break;
                    case SDL_BUTTON_X1:
                        button = 3;
                        break;
                    case SDL_BUTTON_X2:
                        button = 4;
                        break;
                    default:
                        break;
                }
                if (button < 0) break;
                // The position is written with the button, so a click counts where it happened
                // even if no motion event came before it.
                const Vector2 p = ToPixels(e.button.windowID, e.button.x, e.button.y);
                input.SetControl(Control{ControlKind::MouseX, 0, 0}, p.x);
                input.SetControl(Control{ControlKind::MouseY, 0, 0}, p.y);
                input.SetControl(Control{ControlKind::Key, 0, KeyCode::kMouse0 + button},
                                 e.type == SDL_MOUSEBUTTONDOWN ? 1.0f : 0.0f);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Only a finger going down may claim a slot. Motion or release of a finger that
                // found none is therefore ignored until it touches again.
                const int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (slot < 0) break;
                // SDL gives finger positions as fractions of the window: 0.5 on a screen 1920 wide
                // becomes 960.
                input.SetControl(Control{ControlKind::TouchX, slot, 0},
                                 e.tfinger.x * static_cast<float>(Application::screenWidth()));
                input.SetControl(Control{ControlKind::TouchY, slot, 0},
                                 e.tfinger.y * static_cast<float>(Application::screenHeight()));
                if (e.type == SDL_FINGERDOWN)
                    input.SetControl(Control{ControlKind::TouchDown, slot, 0}, 1.0f);
                // The last position has been written above, so the release carries the place where
                // the finger left. The slot is then free for the next finger.
                if (e.type == SDL_FINGERUP) {
                    input.SetControl(Control{ControlKind::TouchDown, slot, 0}, 0.0f);
                    fingerUsed[static_cast<std::size_t>(slot)] = false;
                }
                break;
            }
            // The same field has two meanings: for an added pad "which" is a device index, for a
            // removed one an instance id. OpenPad and ClosePad each expect their own kind.
            case SDL_CONTROLLERDEVICEADDED:
                OpenPad(input, e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                ClosePad(input, e.cdevice.which);
                break;
            case SDL_CONTROLLERAXISMOTION: {
                const int slot = SlotOf(e.caxis.which);
                // The axis number is used unchanged as a PadAxis, which holds only while that enum
                // keeps SDL's order: left x, left y, right x, right y, left trigger, right
                // trigger.
                if (slot < 0 || e.caxis.axis >= static_cast<Uint8>(PadAxis::Count)) break;
                input.SetControl(Control{ControlKind::PadAxis, slot, e.caxis.axis}, AxisValue(e.caxis.value));
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                const int slot = SlotOf(e.cbutton.which);
                const int button = PadButtonOf(e.cbutton.button);
                if (slot < 0 || button < 0) break;
                input.SetControl(Control{ControlKind::PadButton, slot, button},
                                 e.type == SDL_CONTROLLERBUTTONDOWN ? 1.0f : 0.0f);
                break;
            }
            // An open controller also reports as a plain joystick, so one stick movement can set
            // both a PadAxis and a PadRawAxis control. The numbering here is the device's own.
            case SDL_JOYAXISMOTION: {
                const int slot = SlotOf(e.jaxis.which);
                if (slot < 0 || e.jaxis.axis >= kPadRawAxisCount) break;
                input.SetControl(Control{ControlKind::PadRawAxis, slot, e.jaxis.axis},
                                 AxisValue(e.jaxis.value));
                break;
            }
            case SDL_SENSORUPDATE: {
                if (accelerometer == nullptr || e.sensor.which != accelerometerId) break;
                // SDL reports acceleration in metres per second squared; dividing by 9.80665 turns
                // it into g.
                for (int i = 0; i < 3; ++i) {
                    input.SetControl(Control{ControlKind::Accel, 0, i},
                                     e.sensor.data[i] / SDL_STANDARD_GRAVITY);
                }
                break;
            }
            case SDL_WINDOWEVENT:
                // Pads may still send events without the focus, because of the hint set in
                // EnableDevices, so pad controls can change again after this release.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.ReleaseAll();
                break;
            default:
                break;
        }
    }
};

// Defined here because Devices is a complete type only after its definition above; deleting it
// where it is merely declared would not run its destructor.
void InputSystem::DevicesDeleter::operator()(Devices* devices) const {
    delete devices;
}

// Can be called repeatedly: once open it returns true at once, and after a failure it may be tried
// again. The error text is optional. Having no accelerometer is not a failure.
bool InputSystem::EnableDevices(std::string* error) {
    if (devices_ && devices_->subsystemsOpen) return true;
    // Pads must keep working while another window (a terminal, the test runner) has the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(kDeviceSubsystems) != 0) {
        if (error != nullptr) *error = std::string("cannot start the game pads: ") + SDL_GetError();
        return false;
    }
    // Keeps an object that PumpEvents may have made earlier, together with the finger slots in
    // use.
    if (!devices_) devices_.reset(new Devices());
    devices_->subsystemsOpen = true;
    // Takes the first accelerometer that opens and moves on to the next if one fails. If none
    // opens, the pointer stays null and Handle ignores sensor updates.
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        devices_->accelerometer = SDL_SensorOpen(i);
        if (devices_->accelerometer != nullptr) {
            devices_->accelerometerId = SDL_SensorGetInstanceID(devices_->accelerometer);
            break;
        }
    }
    // Pads already plugged in arrive as add events with the next pump.
    return true;
}

// The object alone proves nothing, as PumpEvents creates it without starting pads or sensors.
bool InputSystem::devicesEnabled() const {
    return devices_ && devices_->subsystemsOpen;
}

// Empties SDL's queue. Each event goes to Handle first and then to the listeners in the order they
// were added. Without SDL's event subsystem it does nothing.
void InputSystem::PumpEvents() {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
    if (!devices_) devices_.reset(new Devices());
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        devices_->Handle(*this, e);
        // A copy: a listener may remove itself (the window closing on a quit event).
        const auto listeners = detail::Listeners();
        // The list is copied anew for each event, so a listener added during a call first hears
        // the next event.
        for (const auto& l : listeners) l.fn(e);
    }
}

}  // namespace platform
