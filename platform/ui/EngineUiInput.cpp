/*
 * Adapts the engine's input to what the UI asks for: axes, keys, pointers and typed text. Keys,
 * axes and pointers are forwarded from Input, while text is gathered from SDL events by a listener
 * that lives as long as the object. Text is tagged with its frame number, so events must be pumped
 * before TypedText is called in the same frame.
 */
#include "platform/ui/EngineUiInput.h"

#include "platform/core/Application.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/SdlEvents.h"

namespace platform {

namespace {
std::int64_t FrameNow() {
    const World* world = World::CurrentOrNull();
    return world != nullptr ? world->frameCount() : 0;
}
}  // namespace

EngineUiInput::EngineUiInput() {
    // The callback captures this, so the destructor has to remove it before the object goes away.
    listener_ = detail::AddSdlEventListener([this](const SDL_Event& event) {
        if (event.type != SDL_TEXTINPUT) return;
        const std::int64_t frame = FrameNow();
        // The first text event of a new frame discards the older text; later ones in that frame
        // append, so "a" then "b" gives "ab".
        if (frame != textFrame_) {
            textFrame_ = frame;
            text_.clear();
        }
        text_ += event.text.text;
    });
}

EngineUiInput::~EngineUiInput() {
    if (listener_ >= 0) detail::RemoveSdlEventListener(listener_);
}

float EngineUiInput::GetAxisRaw(const std::string& axis) const {
    return Input::GetAxisRaw(axis);
}
bool EngineUiInput::GetKey(int keyCode) const {
    return Input::GetKey(keyCode);
}
bool EngineUiInput::GetKeyDown(int keyCode) const {
    return Input::GetKeyDown(keyCode);
}

std::vector<UiPointer> EngineUiInput::Pointers() const {
    std::vector<UiPointer> out;
    for (const Pointer& p : Input::pointers()) {
        UiPointer ui;
        ui.id = p.isTouch ? p.id : kMousePointerId;
        ui.position = p.position;
        // A press that began and ended within one frame still counts as down for that frame.
        ui.pressed = p.held || p.pressed;
        out.push_back(ui);
    }
    return out;
}

// Rebuilds text from key presses, in key-code order and not typing order. Shift changes letters
// only, so Shift with 1 still gives "1".
std::string EngineUiInput::TextFromKeys() {
    std::string out;
    const bool shift = Input::GetKey(KeyCode::kLeftShift) || Input::GetKey(KeyCode::kRightShift);
    for (int code = KeyCode::kSpace; code < KeyCode::kDelete; ++code) {
        if (!Input::GetKeyDown(code)) continue;
        char c = static_cast<char>(code);
        if (shift && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        out += c;
    }
    return out;
}

std::string EngineUiInput::TypedText() const {
    // The frame check is needed because text_ is not cleared until the next text event; without
    // it, old text would be returned again every frame.
    if (textFrame_ == FrameNow() && !text_.empty()) return text_;
    return Application::headless() ? TextFromKeys() : std::string();
}

}  // namespace platform
