#include "platform/ui/ImmediateGui.h"

#include <imgui.h>
#include <imgui_internal.h>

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
        if (ImGui::Begin(id.c_str(), nullptr, kFlags)) {
            bool on = toggle->value;
            if (ImGui::Checkbox(toggle->label.c_str(), &on) && on != toggle->value) toggle->Flip();
        }
        ImGui::End();
    }
    return true;
}

}  // namespace platform
