#pragma once
// The immediate-mode GUI toggle: a labelled check box in a fixed screen rectangle, the
// developer aid that drives a fade on and off.
//
// Design decisions:
// - A component holds the toggle's rectangle, label and value; its owner reads `value` (or
//   listens to onValueChanged) rather than drawing it every frame itself.
// - The rectangle is in screen pixels from the top-left corner, y down, as immediate-mode GUIs
//   place things.
// - With a window, the toggle is drawn and clicked through Dear ImGui, in the frame the window
//   module keeps open while the UI draws. Headless, or when ImGui has no frame, the value is kept
//   and a pointer click inside the rectangle flips it, so scripted input reaches it the same way.
// - It sits above every canvas: a press on it goes to no canvas control.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/UiEvent.h"

namespace platform {

struct GuiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 100.0f;
    float height = 30.0f;

    bool Contains(float px, float py) const {
        return px >= x && px <= x + width && py >= y && py <= y + height;
    }
    static void Reflect(Fields<GuiRect>& f) {
        f.field("x", &GuiRect::x)
            .field("y", &GuiRect::y)
            .field("width", &GuiRect::width)
            .field("height", &GuiRect::height);
    }
};

class GuiToggle : public Component {
public:
    GuiRect rect;
    std::string label = "Toggle";
    bool value = false;
    UiEvent<bool> onValueChanged;

    /// Flips the value (a click) and tells the listeners.
    void Flip();
    /// True when the last frame drew it through ImGui (ImGui then owns its clicks).
    bool drawnByImGui() const { return drawnByImGui_; }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(Fields<GuiToggle>& f) {
        f.field("rect", &GuiToggle::rect)
            .field("label", &GuiToggle::label)
            .field("value", &GuiToggle::value)
            .field("onValueChanged", &GuiToggle::onValueChanged);
    }

private:
    friend bool DrawGuiToggles(const std::vector<GuiToggle*>& toggles);
    bool drawnByImGui_ = false;
};

/// Draws the toggles through ImGui when it has a frame open; false (and nothing drawn) otherwise.
bool DrawGuiToggles(const std::vector<GuiToggle*>& toggles);

}  // namespace platform
