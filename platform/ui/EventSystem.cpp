/*
 * Links event systems to a UiSystem, which holds the shared selection, the list of input modules
 * and the choice of current system. Enabling registers a system there, disabling takes it out, and
 * Update hands the frame to an input module. Queries look the UiSystem up with Find and answer
 * null or false when there is none.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/GameObject.h"
#include "platform/ui/StandaloneInputModule.h"
#include "platform/ui/UiSystem.h"

namespace platform {

CARCOMBAT_COMPONENT(EventSystem);

EventSystem* EventSystem::current() {
    UiSystem* system = UiSystem::Current();
    return system != nullptr ? system->currentEventSystem() : nullptr;
}

GameObject* EventSystem::currentSelectedGameObject() const {
    UiSystem* system = UiSystem::Find(*this);
    return system != nullptr ? system->selected() : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData* eventData) {
    UiSystem::For(*this).SetSelected(selected, eventData);
}

bool EventSystem::alreadySelecting() const {
    UiSystem* system = UiSystem::Find(*this);
    return system != nullptr && system->alreadySelecting();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    UiSystem* system = UiSystem::Find(*this);
    return system != nullptr && system->IsPointerOverGameObject(pointerId);
}

StandaloneInputModule* EventSystem::currentInputModule() const {
    // A module on this object wins only while it is active and enabled; otherwise the first such
    // module in the UiSystem's list is taken.
    if (auto* own = GetComponent<StandaloneInputModule>(); own != nullptr && own->isActiveAndEnabled())
        return own;
    UiSystem* system = UiSystem::Find(*this);
    if (system == nullptr) return nullptr;
    for (StandaloneInputModule* module : system->modules()) {
        if (module->isActiveAndEnabled()) return module;
    }
    return nullptr;
}

void EventSystem::OnEnable() {
    UiSystem& system = UiSystem::For(*this);
    // Registration comes first, so this system is already entered in the UiSystem when SetSelected
    // runs.
    system.Register(*this);
    // Switching an event system on (again) restarts navigation at its first control.
    if (GameObject* first = firstSelectedGameObject.Get()) system.SetSelected(first);
}

void EventSystem::OnDisable() {
    if (UiSystem* system = UiSystem::Find(*this)) system->Unregister(*this);
}

void EventSystem::Update() {
    if (!isCurrent()) return;
    if (StandaloneInputModule* module = currentInputModule()) module->Process(*this);
}

}  // namespace platform
