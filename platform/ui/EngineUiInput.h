#pragma once
// The UI's input source in the running game: the engine's input module.
//
// Design decisions:
// - Axes, keys and pointers are the input module's, read as they stand this frame; the mouse is
//   the left button, each finger its own pointer.
// - Typed text comes from the window's text-input events of this frame. Runs without a window
//   (headless, input scripts) have none, so there the printable keys going down this frame
//   type their characters (letters upper case while a shift key is held), and a script can
//   fill a text field.
// - UiSystem reads this source when nothing else was installed; tests install their own.
#include <cstdint>
#include <string>

#include "platform/ui/UiInput.h"

namespace platform {

class EngineUiInput final : public UiInputSource {
public:
    EngineUiInput();
    ~EngineUiInput() override;
    EngineUiInput(const EngineUiInput&) = delete;
    EngineUiInput& operator=(const EngineUiInput&) = delete;

    float GetAxisRaw(const std::string& axis) const override;
    bool GetKey(int keyCode) const override;
    bool GetKeyDown(int keyCode) const override;
    std::vector<UiPointer> Pointers() const override;
    std::string TypedText() const override;

    /// Text typed by printable keys going down this frame (the run without a window).
    static std::string TextFromKeys();

private:
    int listener_ = -1;
    std::int64_t textFrame_ = -1;
    std::string text_;
};

}  // namespace platform
