/*
 * Answers the UI's input queries from values set by hand. Axes, held keys, mouse and touches stay
 * until changed, while key presses and typed text last until EndFrame.
 */
#include "platform/ui/UiInput.h"

namespace platform {

float ManualUiInput::GetAxisRaw(const std::string& axis) const {
    auto it = axes_.find(axis);
    return it != axes_.end() ? it->second : 0.0f;
}

std::vector<UiPointer> ManualUiInput::Pointers() const {
    std::vector<UiPointer> out;
    if (mousePresent_) out.push_back(mouse_);
    for (const auto& [id, position] : touches_) out.push_back({id, position, true});
    return out;
}

void ManualUiInput::PressKey(int keyCode) {
    // insert reports false for a key already held, so repeating the call makes no second press.
    if (held_.insert(keyCode).second) down_.insert(keyCode);
}

void ManualUiInput::ReleaseKey(int keyCode) {
    // down_ is left alone, so a key pressed and released within one frame still reads as pressed.
    held_.erase(keyCode);
}

void ManualUiInput::SetMouse(const Vector2& position, bool pressed) {
    mousePresent_ = true;
    mouse_.id = kMousePointerId;
    mouse_.position = position;
    mouse_.pressed = pressed;
}

void ManualUiInput::SetTouch(int id, const Vector2& position) {
    touches_[id] = position;
}

void ManualUiInput::EndFrame() {
    down_.clear();
    typed_.clear();
}

}  // namespace platform
