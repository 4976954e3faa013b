#pragma once
// The event system: who has the focus, and who turns the player's input into UI events.
//
// Design decisions:
// - One focus for the whole UI. Every event system reads and writes the same selected object
//   (the player has one pad and one screen); each keeps its own first-selected control.
// - Several event systems may be enabled at once (the menu canvas has one, some screens have
//   their own). The current one is the first enabled, in the order they were enabled; only it
//   runs its input module each frame, so one press acts once.
// - Switching an event system off and on restarts navigation: when it is enabled, its
//   first-selected control becomes the selected one (with the select event).
// - The current event system processes input in its Update, so UI events happen in the update
//   phase, also with the game paused (time scale 0).
// - The input module is the StandaloneInputModule on the event system's object (or, if it has
//   none, the first enabled one anywhere).
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/EventData.h"
#include "platform/ui/UiInput.h"

namespace platform {

class StandaloneInputModule;

class EventSystem : public Component {
public:
    Ref<GameObject> firstSelectedGameObject;
    bool sendNavigationEvents = true;
    /// How far (in pixels) a press must move before it counts as a drag.
    int pixelDragThreshold = 5;

    /// The current event system of the running world, or null.
    static EventSystem* current();
    bool isCurrent() const { return current() == this; }

    GameObject* currentSelectedGameObject() const;
    /// Moves the focus (deselect on the old object, select on the new); null clears it.
    void SetSelectedGameObject(GameObject* selected, BaseEventData* eventData = nullptr);
    /// True while a selection change is raising its events.
    bool alreadySelecting() const;
    /// True when the pointer (the mouse by default) is over a UI graphic that catches it.
    bool IsPointerOverGameObject(int pointerId = kMousePointerId) const;
    /// The input module that acts for this event system.
    StandaloneInputModule* currentInputModule() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(Fields<EventSystem>& f) {
        f.field("firstSelectedGameObject", &EventSystem::firstSelectedGameObject)
            .field("sendNavigationEvents", &EventSystem::sendNavigationEvents)
            .field("pixelDragThreshold", &EventSystem::pixelDragThreshold)
            .property("currentSelectedGameObject",
                      [](const EventSystem& e) { return Ref<GameObject>(e.currentSelectedGameObject()); });
    }
};

}  // namespace platform
