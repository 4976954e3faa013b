/*
 * Turns raw control writes into the state the game polls. SetControl changes held states and
 * positions at once but leaves presses and releases pending. FrameBegin pumps events and calls
 * Update, which applies the due script events, latches pending edges and movement, and then
 * computes the named axes; in that order a write shows up in the frame it was applied in. The
 * static Input and VirtualInput calls at the end look up the current world's system and forward to
 * its read methods. Virtual axes live in a map of their own, outside this cycle.
 */
#include "platform/input/InputSystem.h"

#include <array>
#include <filesystem>
#include <map>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/data/Content.h"

namespace platform {

namespace {

// Writes between two frames collect in the pending edges; FrameBegin makes them this frame's.
struct Digital {
    // Follows each write immediately, while pressed and released change only in Latch.
    bool held = false;
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame
    bool pendingPressed = false;
    bool pendingReleased = false;

    // Only a change of state makes an edge, so writing "down" again for a held key gives no second
    // press. A press and a release before the same Latch leave both edges pending, so a quick tap
    // is not lost.
    void Set(bool down) {
        if (down && !held) {
            held = true;
            pendingPressed = true;
        } else if (!down && held) {
            held = false;
            pendingReleased = true;
        }
    }
    // Clearing the pending edges is what limits a press to one frame. A second call in the same
    // frame would wipe the edges before the game reads them.
    void Latch() {
        pressed = pendingPressed;
        released = pendingReleased;
        pendingPressed = false;
        pendingReleased = false;
    }
};

// Input state of one pad slot. The named axes and the raw axes are stored separately, and writing
// one does not change the other.
struct Pad {
    bool connected = false;
    std::string name;
    std::array<Digital, KeyCode::kPadButtonCount> buttons{};
    std::array<float, static_cast<std::size_t>(PadAxis::Count)> axes{};
    std::array<float, kPadRawAxisCount> raw{};
};

// One touch slot, with the same pending edges as Digital plus a position. The slot is reused by
// later touches, so the position of the last touch stays in it after the finger lifts.
struct Finger {
    bool down = false;
    bool began = false;  // this frame
    bool ended = false;  // this frame
    bool pendingBegan = false;
    bool pendingEnded = false;
    Vector2 position{0.0f};
    Vector2 delta{0.0f};
    Vector2 atLastFrame{0.0f};

    void Latch() {
        began = pendingBegan;
        ended = pendingEnded;
        pendingBegan = false;
        pendingEnded = false;
        // A new touch has no movement yet. If the last touch ended at x = 100 and a new one begins
        // at x = 700, subtracting would report a jump of 600 pixels.
        delta = began ? Vector2(0.0f) : position - atLastFrame;
        atLastFrame = position;
    }
};

// Per-axis memory between frames. value is only the smoothed digital part; raw is the unsmoothed
// result with analogue controls included. What GetAxis returns is kept in State::values instead.
struct AxisState {
    float value = 0.0f;
    float raw = 0.0f;
    bool held = false;
    bool down = false;
    bool up = false;
};

/// Dead zones of a bounded control: exact 0 inside, exact +-1 at the outer edge, linear between.
float Shape(float v, float deadZone, float outerDeadZone) {
    const float a = std::fabs(v);
    // This test comes first, so a zero never reaches the sign choices below. It also protects the
    // division: if the zones meet or overlap, each value has returned by the next check and hi -
    // deadZone is never zero there.
    if (a <= deadZone) return 0.0f;
    const float hi = 1.0f - outerDeadZone;
    if (a >= hi) return v > 0.0f ? 1.0f : -1.0f;
    // With both zones at 0.05, hi is 0.95 and an input of 0.275 gives 0.225 / 0.9 = 0.25. The
    // output grows from 0 at the inner edge, so there is no jump on leaving the dead zone.
    const float k = (a - deadZone) / (hi - deadZone);
    return v > 0.0f ? k : -k;
}

}  // namespace

struct InputSystem::State {
    InputConfig config;
    std::vector<AxisState> axes;  // parallel to config.axes
    std::unordered_map<std::string, std::size_t> axisIndex;

    // Indexed directly by key code. The array ends where the pad codes begin, because pad buttons
    // are stored in pads; code 0 is treated as no key.
    std::array<Digital, KeyCode::kJoystickButton0> keys{};  // keyboard and mouse buttons
    std::array<Pad, kMaxPads> pads{};
    Vector2 mouse{0.0f};
    Vector2 mouseAtLastFrame{0.0f};
    Vector2 mouseDelta{0.0f};
    bool mouseSeen = false;  // a mouse moved or clicked: from then on it is a pointer
    std::array<Finger, kMaxTouches> fingers{};
    Vector3 acceleration{0.0f};

    std::vector<ScriptEvent> script;
    // Index of the first script event not yet applied. It only moves forward until SetScript
    // resets it.
    std::size_t nextEvent = 0;

    std::map<std::string, float> virtualAxes;

    // Must run after each change of config: axisIndex stores positions in config.axes, and axes
    // must have the same length. Ramps and held states start again from zero.
    void Reindex() {
        axes.assign(config.axes.size(), AxisState{});
        axisIndex.clear();
        for (std::size_t i = 0; i < config.axes.size(); ++i) axisIndex[config.axes[i].name] = i;
    }

    // Returns null for an index or device out of range, and the axis scan skips such a control
    // instead of failing.
    const Digital* DigitalOf(const Control& c) const {
        switch (c.kind) {
            case ControlKind::Key:
                if (c.index > 0 && c.index < static_cast<int>(keys.size()))
                    return &keys[static_cast<std::size_t>(c.index)];
                return nullptr;
            case ControlKind::PadButton:
                if (c.device < 0 || c.device >= kMaxPads || c.index < 0 ||
                    c.index >= KeyCode::kPadButtonCount) {
                    return nullptr;
                }
                return &pads[static_cast<std::size_t>(c.device)].buttons[static_cast<std::size_t>(c.index)];
            default:
                return nullptr;
        }
    }

    // Device and index are used without a check here, unlike in DigitalOf, so they must already be
    // in range for the kind. Mouse movement is the latched delta, which is why Latch has to run
    // before UpdateAxes.
    float AnalogOf(const Control& c) const {
        const auto pad = static_cast<std::size_t>(c.device);
        switch (c.kind) {
            case ControlKind::PadAxis:
                return pads[pad].axes[static_cast<std::size_t>(c.index)];
            case ControlKind::PadRawAxis:
                return pads[pad].raw[static_cast<std::size_t>(c.index)];
            case ControlKind::MouseDeltaX:
                return mouseDelta.x;
            case ControlKind::MouseDeltaY:
                return mouseDelta.y;
            case ControlKind::Accel:
                return acceleration[c.index];
            default:
                return 0.0f;
        }
    }

    /// The pad slot and button of a pad key code, or false for other codes.
    static bool PadOfKeyCode(int code, int& pad, int& button) {
        // Two code ranges lead to pad 0: the general joystick codes and those of joystick 1. Codes
        // 330 and 350 therefore both mean its button 0, while 370 is button 0 of pad 1.
        if (code >= KeyCode::kJoystickButton0 &&
            code < KeyCode::kJoystickButton0 + KeyCode::kPadButtonCount) {
            pad = 0;
            button = code - KeyCode::kJoystickButton0;
        } else if (code >= KeyCode::kJoystick1Button0 &&
                   code < KeyCode::kJoystick1Button0 + KeyCode::kPadButtonCount) {
            pad = 0;
            button = code - KeyCode::kJoystick1Button0;
        } else if (code >= KeyCode::kJoystick2Button0 &&
                   code < KeyCode::kJoystick2Button0 + KeyCode::kPadButtonCount) {
            pad = 1;
            button = code - KeyCode::kJoystick2Button0;
        } else {
            return false;
        }
        return true;
    }

    // Resolves a key code to its stored state, whether it belongs to a pad, the keyboard or the
    // mouse; null for a code outside these ranges.
    const Digital* KeyOf(int code) const {
        int pad = 0;
        int button = 0;
        if (PadOfKeyCode(code, pad, button)) {
            return &pads[static_cast<std::size_t>(pad)].buttons[static_cast<std::size_t>(button)];
        }
        if (code > 0 && code < static_cast<int>(keys.size())) return &keys[static_cast<std::size_t>(code)];
        return nullptr;
    }

    /// Makes everything written since the last frame this frame's presses, releases and movement.
    void Latch() {
        for (auto& k : keys) k.Latch();
        for (auto& p : pads) {
            for (auto& b : p.buttons) b.Latch();
        }
        for (auto& f : fingers) f.Latch();
        // Movement is the difference between two latches, so several position writes within a
        // frame add up to one delta.
        mouseDelta = mouse - mouseAtLastFrame;
        mouseAtLastFrame = mouse;
    }

    // Computes each named axis from the latched controls. The digital part ramps towards -1, 0 or
    // 1, the analogue part is shaped by the dead zones, and the larger in size is what the axis
    // reads.
    void UpdateAxes(float dt) {
        for (std::size_t i = 0; i < config.axes.size(); ++i) {
            const AxisConfig& cfg = config.axes[i];
            AxisState& s = axes[i];
            bool anyHeld = false;
            bool anyPressed = false;
            bool anyReleased = false;
            float target = 0.0f;
            // Folds one direction's controls into the target. Edges are collected apart from held,
            // so a tap that began and ended between two frames still counts as a button press.
            auto scan = [&](const std::vector<Control>& controls, float sign) {
                bool held = false;
                for (const Control& c : controls) {
                    const Digital* d = DigitalOf(c);
                    if (d == nullptr) continue;
                    held = held || d->held;
                    anyPressed = anyPressed || d->pressed;
                    anyReleased = anyReleased || d->released;
                }
                // A direction counts once however many of its keys are held: two positive keys
                // give +1, not +2. With both directions held the target is 0, yet anyHeld stays
                // true, so the button reads as held.
                if (held) target += sign;
                anyHeld = anyHeld || held;
            };
            scan(cfg.positive, 1.0f);
            scan(cfg.negative, -1.0f);

            // The product is negative only when the ramp is on the opposite side of the new
            // direction. At 0.8 with the negative key now held, the ramp restarts from 0 instead
            // of first travelling back through 0.8.
            if (cfg.snap && target != 0.0f && s.value * target < 0.0f) s.value = 0.0f;
            const float rate = target != 0.0f ? cfg.sensitivity : cfg.gravity;
            // With a sensitivity of 3 and a frame of 0.1 s, a held key moves the axis from 0 to
            // 0.3. A rate of 0 jumps to the target, and with it the division into steps disappears
            // even when dt is 0.
            const float digitalValue = rate <= 0.0f ? target : math::MoveTowards(s.value, target, rate * dt);

            float analog = 0.0f;
            for (const AnalogBinding& b : cfg.analog) {
                float v = AnalogOf(b.control) * b.scale;
                if (b.invert) v = -v;
                // Clamping comes after the scale, so a stick at 0.6 with scale 2 reads as fully
                // pushed. Unbounded controls such as mouse movement are not clamped and may exceed
                // 1.
                if (b.control.bounded()) {
                    v = Shape(math::Clamp(v, -1.0f, 1.0f), cfg.deadZone, cfg.outerDeadZone);
                } else if (std::fabs(v) <= cfg.deadZone) {
                    v = 0.0f;
                }
                // The strongest control wins rather than the sum; on equal size the one listed
                // first stays.
                if (std::fabs(v) > std::fabs(analog)) analog = v;
            }

            // The smoothed digital part keeps its own state, so a stick does not disturb a key's ramp.
            s.value = digitalValue;
            // Saved before s.held is overwritten, because both edges below compare the old state
            // with the new one.
            const bool wasHeld = s.held;
            // The 0.5 is compared with the shaped value, so the dead zones shift how far a stick
            // must be pushed to act as a button.
            s.held = anyHeld || std::fabs(analog) >= 0.5f;
            // anyPressed covers a tap already over by this frame, when held is false. While the
            // button is held, pressing a second control bound to it gives no new down.
            s.down = !wasHeld && (s.held || anyPressed);
            // The second case pairs with the tap above: pressed and released within one frame
            // reports down and up together.
            s.up = !s.held && (wasHeld || (anyPressed && anyReleased));
            // The comparison uses the target and not the ramp, so raw ignores gravity and
            // sensitivity. On equal size the digital part wins.
            s.raw = std::fabs(analog) > std::fabs(target) ? analog : target;
            values[i] = std::fabs(analog) > std::fabs(digitalValue) ? analog : digitalValue;
        }
    }

    // Kept apart from AxisState::value so that an analogue reading never becomes the starting
    // point of the next digital ramp.
    std::vector<float> values;  // what each axis reads this frame, parallel to config.axes
};

// ---- construction and configuration -----------------------------------------------------------------

InputSystem::InputSystem() : state_(std::make_unique<State>()) {
    const std::string path = Content::Path("input.json");
    std::error_code ec;
    // Without the file the system starts with no named axes. A file that exists but is malformed
    // lets the LoadError leave the constructor.
    if (std::filesystem::exists(path, ec)) SetConfig(LoadInputConfig(path));
    if (const Value* accel = Settings::Find("input.acceleration"); accel != nullptr && accel->IsArray()) {
        const auto& a = accel->AsArray();
        // Reads at most three numbers; a shorter array or an element that is not a number leaves
        // that component at 0.
        for (std::size_t i = 0; i < 3 && i < a.size(); ++i) {
            if (a[i].IsNumber()) state_->acceleration[static_cast<int>(i)] = a[i].AsFloat();
        }
    }
}

InputSystem::~InputSystem() = default;

InputSystem* InputSystem::Current() {
    World* world = World::CurrentOrNull();
    return world != nullptr ? &world->GetOrAddSystem<InputSystem>() : nullptr;
}

// Replaces the axes and restarts their state, while raw controls keep theirs. A button whose key
// is held during the change therefore reports down again at the next Update.
void InputSystem::SetConfig(InputConfig config) {
    state_->config = std::move(config);
    state_->Reindex();
    state_->values.assign(state_->config.axes.size(), 0.0f);
}

void InputSystem::LoadConfig(const std::string& path) {
    // Loading finishes before anything is replaced, so a LoadError leaves the current
    // configuration in place.
    SetConfig(LoadInputConfig(path));
}
const InputConfig& InputSystem::config() const {
    return state_->config;
}

// Events must be in ascending time order, as ParseInputScript returns them, because Update stops
// at the first one not yet due. Values written by the previous script stay as they are.
void InputSystem::SetScript(std::vector<ScriptEvent> events) {
    state_->script = std::move(events);
    state_->nextEvent = 0;
}
void InputSystem::LoadScript(const std::string& path) {
    SetScript(LoadInputScript(path));
}
bool InputSystem::scriptFinished() const {
    // Also true when no script was set, since both numbers are then 0.
    return state_->nextEvent >= state_->script.size();
}

// ---- raw controls ----------------------------------------------------------------------------------

void InputSystem::SetControl(const Control& c, float value) {
    State& s = *state_;
    const bool down = value != 0.0f;
    // The clamps keep the array accesses below within bounds; a device number past the end lands
    // on the last slot.
    const auto pad = static_cast<std::size_t>(math::Clamp(c.device, 0, kMaxPads - 1));
    const auto finger = static_cast<std::size_t>(math::Clamp(c.device, 0, kMaxTouches - 1));
    switch (c.kind) {
        case ControlKind::Key:
            // Any nonzero value presses the key, so -1 and 0.2 both count as down.
            if (c.index > 0 && c.index < static_cast<int>(s.keys.size()))
                s.keys[static_cast<std::size_t>(c.index)].Set(down);
            if (c.index >= KeyCode::kMouse0 && c.index <= KeyCode::kMouse0 + 6) s.mouseSeen = true;
            break;
        case ControlKind::PadButton:
            if (c.index >= 0 && c.index < KeyCode::kPadButtonCount) {
                s.pads[pad].buttons[static_cast<std::size_t>(c.index)].Set(down);
            }
            break;
        case ControlKind::PadAxis: {
            const bool trigger = c.index == static_cast<int>(PadAxis::LeftTrigger) ||
                                 c.index == static_cast<int>(PadAxis::RightTrigger);
            if (c.index >= 0 && c.index < static_cast<int>(PadAxis::Count)) {
                // Triggers rest at 0 and have no negative half, so a value of -0.3 is stored as 0
                // for a trigger but kept for a stick.
                s.pads[pad].axes[static_cast<std::size_t>(c.index)] =
                    math::Clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
            }
            break;
        }
        case ControlKind::PadRawAxis:
            if (c.index >= 0 && c.index < kPadRawAxisCount) {
                s.pads[pad].raw[static_cast<std::size_t>(c.index)] = math::Clamp(value, -1.0f, 1.0f);
            }
            break;
        case ControlKind::MouseX:
            s.mouse.x = value;
            s.mouseSeen = true;
            break;
        case ControlKind::MouseY:
            s.mouse.y = value;
            s.mouseSeen = true;
            break;
        case ControlKind::MouseDeltaX:
        case ControlKind::MouseDeltaY:
            // The value itself is dropped; the write only marks the mouse as present.
            s.mouseSeen = true;
            break;  // follows from the position
        case ControlKind::Accel:
            if (c.index >= 0 && c.index < 3) s.acceleration[c.index] = value;
            break;
        case ControlKind::TouchX:
            s.fingers[finger].position.x = value;
            break;
        case ControlKind::TouchY:
            s.fingers[finger].position.y = value;
            break;
        case ControlKind::TouchDown: {
            // Position and contact are separate writes. Setting x and y before the touch goes
            // down, or at least before the next Latch, makes it begin at the right place.
            Finger& f = s.fingers[finger];
            if (down && !f.down) {
                f.down = true;
                f.pendingBegan = true;
            } else if (!down && f.down) {
                f.down = false;
                f.pendingEnded = true;
            }
            break;
        }
    }
}

bool InputSystem::SetControl(const std::string& controlName, float value) {
    Control c;
    // An unknown name returns false and changes nothing, in contrast to script parsing, which
    // throws.
    if (!ParseControl(controlName, c)) return false;
    SetControl(c, value);
    return true;
}

void InputSystem::SetPadConnected(int pad, bool connected, const std::string& name) {
    if (pad < 0 || pad >= kMaxPads) return;
    Pad& p = state_->pads[static_cast<std::size_t>(pad)];
    if (!connected) {
        // Buttons go through Set, so one held at disconnection reports a release on the next frame
        // instead of staying down. Sticks and triggers have no edges and are simply zeroed.
        for (auto& b : p.buttons) b.Set(false);
        p.axes.fill(0.0f);
        p.raw.fill(0.0f);
        p.name.clear();
    } else if (!p.connected) {
        // The name is set only when the slot goes from free to connected; a repeated call keeps
        // the first one. An unnamed pad in slot 1 becomes "Pad 2".
        p.name = name.empty() ? "Pad " + std::to_string(pad + 1) : name;
    }
    p.connected = connected;
}

void InputSystem::ReleaseAll() {
    for (auto& k : state_->keys) k.Set(false);
    for (auto& p : state_->pads) {
        for (auto& b : p.buttons) b.Set(false);
    }
    for (std::size_t i = 0; i < state_->fingers.size(); ++i) {
        // Goes through SetControl so that a touch in progress gets its ended edge; fingers already
        // up are not affected.
        SetControl(Control{ControlKind::TouchDown, static_cast<int>(i), 0}, 0.0f);
    }
}

// ---- the frame -------------------------------------------------------------------------------------

void InputSystem::FrameBegin() {
    // Runs before Update so that whatever it writes is latched in this frame and not the next.
    PumpEvents();
    const World* world = World::CurrentOrNull();
    Update(world != nullptr ? world->unscaledTime() : 0.0,
           world != nullptr ? world->unscaledDeltaTime() : 0.0f);
}

void InputSystem::Update(double now, float deltaTime) {
    State& s = *state_;
    // A small tolerance: times accumulated from a fixed step land a hair below the written times.
    while (s.nextEvent < s.script.size() && s.script[s.nextEvent].time <= now + 1e-6) {
        // Each due event is applied in the same pass. A press at 1.00 and a release at 1.01, both
        // reached by a frame at 1.02, give pressed and released together with held false.
        const ScriptEvent& e = s.script[s.nextEvent++];
        SetControl(e.control, e.value);
    }
    s.Latch();
    s.UpdateAxes(deltaTime);
}

// ---- reads -----------------------------------------------------------------------------------------

bool InputSystem::HasAxis(const std::string& name) const {
    return state_->axisIndex.count(name) != 0;
}

float InputSystem::Axis(const std::string& name, bool raw) const {
    const auto it = state_->axisIndex.find(name);
    if (it == state_->axisIndex.end()) {
        // The key carries the axis name, so each unknown name is logged once. Button uses the same
        // key, so a name read both ways still gives a single message.
        LogOnce(LogLevel::Warning, "input-axis|" + name,
                "input axis \"" + name + "\" is not defined in input.json");
        return 0.0f;
    }
    return raw ? state_->axes[it->second].raw : state_->values[it->second];
}

bool InputSystem::Button(const std::string& name, int which) const {
    const auto it = state_->axisIndex.find(name);
    if (it == state_->axisIndex.end()) {
        LogOnce(LogLevel::Warning, "input-axis|" + name,
                "input button \"" + name + "\" is not defined in input.json");
        return false;
    }
    const AxisState& a = state_->axes[it->second];
    // which selects the reading: 0 held, 1 went down this frame, anything else went up this frame.
    // Key uses the same numbers.
    return which == 0 ? a.held : which == 1 ? a.down : a.up;
}

bool InputSystem::Key(int keyCode, int which) const {
    const Digital* d = state_->KeyOf(keyCode);
    if (d == nullptr) return false;
    return which == 0 ? d->held : which == 1 ? d->pressed : d->released;
}

bool InputSystem::AnyKey(bool downThisFrame) const {
    // Codes below 350 cover the keyboard, the mouse buttons and pad 0 through its general codes.
    // Pad 1 has no such alias and is scanned by the second loop.
    for (int code = 1; code < KeyCode::kCount; ++code) {
        if (code >= KeyCode::kJoystick1Button0) break;  // 350.. repeat pads already seen
        if (Key(code, downThisFrame ? 1 : 0)) return true;
    }
    for (int b = 0; b < KeyCode::kPadButtonCount; ++b) {
        if (Key(KeyCode::kJoystick2Button0 + b, downThisFrame ? 1 : 0)) return true;
    }
    return false;
}

Vector2 InputSystem::mousePosition() const {
    return state_->mouse;
}
Vector2 InputSystem::mouseDelta() const {
    return state_->mouseDelta;
}

// Builds a new list in finger order. A lifted finger stays in it for the one frame in which ended
// is set, so that the game can see TouchPhase::Ended.
std::vector<Touch> InputSystem::touches() const {
    std::vector<Touch> out;
    for (std::size_t i = 0; i < state_->fingers.size(); ++i) {
        const Finger& f = state_->fingers[i];
        if (!f.down && !f.ended) continue;
        Touch t;
        t.fingerId = static_cast<int>(i);
        t.position = f.position;
        t.deltaPosition = f.delta;
        // Began is tested first, so it wins when a touch starts and ends within one frame.
        if (f.began)
            t.phase = TouchPhase::Began;
        else if (f.ended)
            t.phase = TouchPhase::Ended;
        else if (t.deltaPosition != Vector2(0.0f))
            t.phase = TouchPhase::Moved;
        else
            t.phase = TouchPhase::Stationary;
        out.push_back(t);
    }
    return out;
}

std::vector<Pointer> InputSystem::pointers() const {
    std::vector<Pointer> out;
    if (state_->mouseSeen) {
        // Only the left button drives the mouse pointer; the other buttons are read through
        // GetMouseButton.
        const Digital& left = state_->keys[KeyCode::kMouse0];
        Pointer mouse;
        mouse.id = 0;
        mouse.position = state_->mouse;
        mouse.delta = state_->mouseDelta;
        mouse.pressed = left.pressed;
        mouse.held = left.held;
        mouse.released = left.released;
        out.push_back(mouse);
    }
    for (std::size_t i = 0; i < state_->fingers.size(); ++i) {
        const Finger& f = state_->fingers[i];
        if (!f.down && !f.ended && !f.began) continue;
        Pointer p;
        // Id 0 belongs to the mouse, so finger 0 becomes pointer 1.
        p.id = static_cast<int>(i) + 1;
        p.isTouch = true;
        p.position = f.position;
        p.delta = f.delta;
        p.pressed = f.began;
        p.held = f.down;
        p.released = f.ended;
        out.push_back(p);
    }
    return out;
}

Vector3 InputSystem::acceleration() const {
    return state_->acceleration;
}

std::vector<std::string> InputSystem::padNames() const {
    std::vector<std::string> out;
    // Free slots give an empty string, so a position in the list is still the slot number.
    for (const Pad& p : state_->pads) out.push_back(p.connected ? p.name : std::string());
    return out;
}

void InputSystem::RegisterVirtual(const std::string& name) {
    // emplace leaves an existing entry alone, so registering a name twice does not reset its value
    // to 0.
    state_->virtualAxes.emplace(name, 0.0f);
}
void InputSystem::UnregisterVirtual(const std::string& name) {
    state_->virtualAxes.erase(name);
}
bool InputSystem::IsVirtualRegistered(const std::string& name) const {
    return state_->virtualAxes.count(name) != 0;
}
void InputSystem::SetVirtualAxis(const std::string& name, float value) {
    state_->virtualAxes[name] = value;
}
float InputSystem::VirtualAxis(const std::string& name) {
    // One lookup serves both cases: emplace returns the existing entry or the new one holding 0.
    // Because it may insert, this read is not const.
    return state_->virtualAxes.emplace(name, 0.0f).first->second;
}

// ---- the statics -----------------------------------------------------------------------------------

namespace {
// Runs fn on the current world's system, or returns the fallback when there is no world. The
// fallback's type R is also the return type, so it must match what fn returns.
template <class F, class R>
R With(F&& fn, R fallback) {
    InputSystem* s = InputSystem::Current();
    return s != nullptr ? fn(*s) : fallback;
}
}  // namespace

float Input::GetAxis(const std::string& name) {
    return With([&](InputSystem& s) { return s.Axis(name, false); }, 0.0f);
}
float Input::GetAxisRaw(const std::string& name) {
    return With([&](InputSystem& s) { return s.Axis(name, true); }, 0.0f);
}
bool Input::GetButton(const std::string& name) {
    return With([&](InputSystem& s) { return s.Button(name, 0); }, false);
}
bool Input::GetButtonDown(const std::string& name) {
    return With([&](InputSystem& s) { return s.Button(name, 1); }, false);
}
bool Input::GetButtonUp(const std::string& name) {
    return With([&](InputSystem& s) { return s.Button(name, 2); }, false);
}
bool Input::IsAxisDefined(const std::string& name) {
    return With([&](InputSystem& s) { return s.HasAxis(name); }, false);
}
bool Input::GetKey(int keyCode) {
    return With([&](InputSystem& s) { return s.Key(keyCode, 0); }, false);
}
bool Input::GetKeyDown(int keyCode) {
    return With([&](InputSystem& s) { return s.Key(keyCode, 1); }, false);
}
bool Input::GetKeyUp(int keyCode) {
    return With([&](InputSystem& s) { return s.Key(keyCode, 2); }, false);
}
bool Input::anyKey() {
    return With([&](InputSystem& s) { return s.AnyKey(false); }, false);
}
bool Input::anyKeyDown() {
    return With([&](InputSystem& s) { return s.AnyKey(true); }, false);
}
Vector2 Input::mousePosition() {
    return With([&](InputSystem& s) { return s.mousePosition(); }, Vector2(0.0f));
}
Vector2 Input::mouseDelta() {
    return With([&](InputSystem& s) { return s.mouseDelta(); }, Vector2(0.0f));
}
bool Input::GetMouseButton(int button) {
    // The bound also keeps the codes apart: kMouse0 is 323, so button 7 would be 330, the first
    // pad button.
    return button >= 0 && button <= 6 && GetKey(KeyCode::kMouse0 + button);
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button <= 6 && GetKeyDown(KeyCode::kMouse0 + button);
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button <= 6 && GetKeyUp(KeyCode::kMouse0 + button);
}
int Input::touchCount() {
    return With([&](InputSystem& s) { return static_cast<int>(s.touches().size()); }, 0);
}
Touch Input::GetTouch(int index) {
    return With(
        [&](InputSystem& s) {
            // index is a place in this list, not a finger number. With fingers 0 and 3 down, index
            // 1 returns the touch whose fingerId is 3.
            const auto all = s.touches();
            return index >= 0 && index < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(index)]
                                                                      : Touch{};
        },
        Touch{});
}
std::vector<Pointer> Input::pointers() {
    return With([&](InputSystem& s) { return s.pointers(); }, std::vector<Pointer>{});
}
Vector3 Input::acceleration() {
    return With([&](InputSystem& s) { return s.acceleration(); }, Vector3(0.0f));
}
std::vector<std::string> Input::GetJoystickNames() {
    return With([&](InputSystem& s) { return s.padNames(); }, std::vector<std::string>{});
}

void VirtualInput::Register(const std::string& name) {
    // Without a world there is nowhere to keep the axis, so the call does nothing and the name has
    // to be registered again once a world exists.
    if (InputSystem* s = InputSystem::Current()) s->RegisterVirtual(name);
}
void VirtualInput::Unregister(const std::string& name) {
    if (InputSystem* s = InputSystem::Current()) s->UnregisterVirtual(name);
}
bool VirtualInput::IsRegistered(const std::string& name) {
    return With([&](InputSystem& s) { return s.IsVirtualRegistered(name); }, false);
}
void VirtualInput::SetAxis(const std::string& name, float value) {
    if (InputSystem* s = InputSystem::Current()) s->SetVirtualAxis(name, value);
}
float VirtualInput::GetAxis(const std::string& name) {
    return With([&](InputSystem& s) { return s.VirtualAxis(name); }, 0.0f);
}

}  // namespace platform
