/*
 * Pauses the game through the HUD: the pause manager gets its message first, then the resume
 * button is selected. A missing object or component on the way throws an error naming it.
 */
#include "cars/Driving/PlayerCar.h"

#include "platform/ui/Selectable.h"

using namespace platform;

namespace {
Transform& HudChild(const char* path) {
    GameObject* hud = GameObject::Find(names::kUI);
    if (hud == nullptr) throw MissingReferenceError("no \"_UI\" in the scene");
    Transform* child = hud->transform().Find(path);
    if (child == nullptr) throw MissingReferenceError(std::string("no \"_UI\"/\"") + path + "\"");
    return *child;
}
}  // namespace

void CallGamePause() {
    GameObject& script = HudChild("PausePanelScript").gameObject();
    Component* manager = detail::FindComponentByTypeName(script, "PauseManager");
    if (manager == nullptr) throw MissingReferenceError("\"_UI\"/\"PausePanelScript\" has no PauseManager");
    manager->SendMessage("UpdateGamePause");
    // The message has already gone out here, so a missing button throws after the pause was
    // requested.
    auto* resume = HudChild("PausePanel/RESUME").gameObject().GetComponent<Selectable>();
    if (resume == nullptr) throw MissingReferenceError("\"_UI\"/\"PausePanel\"/\"RESUME\" is no button");
    resume->Select();
}
