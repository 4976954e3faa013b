/*
 * Keeps check-box toggles registered with the UiSystem while enabled and draws them through Dear
 * ImGui when a frame is open. Each toggle gets its own undecorated window at its rectangle. A
 * click in ImGui goes through Flip, which changes the value and then tells the listeners.
 */
#include "platform/ui/ImmediateGui.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "platform/ui/UiSystem.h"

namespace platform {

CARCOMBAT_COMPONENT(GuiToggle);

void GuiToggle::Flip() {
    value = !value;
    onValueChanged.Invoke(value);
}

void GuiToggle::OnEnable() {
    UiSystem::For(*this).Register(*this);
}

void GuiToggle::OnDisable() {
    drawnByImGui_ = false;
    if (UiSystem* system = UiSystem::Find(*this)) system->Unregister(*this);
}

bool DrawGuiToggles(const std::vector<GuiToggle*>& toggles) {
    ImGuiContext* context = ImGui::GetCurrentContext();
    const bool inFrame = context != nullptr && context->WithinFrameScope;
    // The flag is written before the early return, so a toggle drawn last frame is cleared when no
    // frame is open now.
    for (GuiToggle* toggle : toggles) toggle->drawnByImGui_ = inFrame;
    if (!inFrame) return false;
    constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                        ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                                        ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    int index = 0;
    for (GuiToggle* toggle : toggles) {
        ImGui::SetNextWindowPos(ImVec2(toggle->rect.x, toggle->rect.y));
        ImGui::SetNextWindowSize(ImVec2(toggle->rect.width, toggle->rect.height));
        const std::string id = "##gui-toggle-" + std::to_string(index++);
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(2.0f, 2.0f));
        if (ImGui::Begin(id.c_str(), nullptr, kFlags)) {
            // The check box and its label are scaled down until they fit the rectangle.
            // Padding and spacing stay; the font (the box side and the label) shrinks.
            const ImGuiStyle& style = ImGui::GetStyle();
            const float font = ImGui::GetFontSize();
            const float text = ImGui::CalcTextSize(toggle->label.c_str()).x;
            const float fixedHigh = style.FramePadding.y * 2.0f;
            const float fixedWide = fixedHigh + style.ItemInnerSpacing.x;
            float scale = 1.0f;
            // With height 17, fixedHigh 4 and font 26 the scale is 13 / 26 = 0.5. It starts at 1,
            // so the box is never enlarged.
            if (font > 0.0f) scale = std::min(scale, (toggle->rect.height - fixedHigh) / font);
            if (font + text > 0.0f) scale = std::min(scale, (toggle->rect.width - fixedWide) / (font + text));
            // The floor covers rectangles no larger than the padding, where the computed scale
            // would be zero or negative.
            ImGui::SetWindowFontScale(std::max(scale, 0.1f));
            bool on = toggle->value;
            // The check box edits a copy, leaving the change of value to Flip so that listeners
            // are told.
            if (ImGui::Checkbox(toggle->label.c_str(), &on) && on != toggle->value) toggle->Flip();
        }
        // ImGui requires End even when Begin returned false.
        ImGui::End();
        ImGui::PopStyleVar(2);
    }
    return true;
}

}  // namespace platform
