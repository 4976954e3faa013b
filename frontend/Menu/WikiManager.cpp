/*
 * Steps through a list of pictures and records in the profile that the guide was seen. Next
 * advances `i` until the list runs out and then takes the same way out as Back, which marks the
 * guide completed, hides it and shows the main menu. Update keeps the focus on one button and
 * watches for B.
 */
#include "frontend/Menu/WikiManager.h"

#include "frontend/Data/SaveSystem.h"
#include "frontend/Menu/SelectionMenuManager.h"
#include "platform/core/Log.h"
#include "platform/ui/EventSystem.h"

using namespace platform;

CARCOMBAT_COMPONENT(WikiManager);

void WikiManager::Reflect(Fields<WikiManager>& f) {
    f.field("wikiCompleted", &WikiManager::wikiCompleted)
        .field("welcomeText", &WikiManager::welcomeText)
        .field("SM", &WikiManager::SM)
        .field("imageSpace", &WikiManager::imageSpace)
        .field("images", &WikiManager::images)
        .field("nextButton", &WikiManager::nextButton)
        .field("i", &WikiManager::i)
        .method("Next", &WikiManager::Next)
        .method("Back", &WikiManager::Back)
        .method("Completed", &WikiManager::Completed);
}

void WikiManager::Start() {
    if (Image* space = imageSpace.Get()) space->color = kDimmed;
    SM = FindScreenComponent<SelectionMenuManager>("Selection Menu");
    events_ = GetComponent<EventSystem>();
}

void WikiManager::Update() {
    if (EventSystem* events = events_.Get()) events->firstSelectedGameObject = nextButton;
    Focus(nextButton.Get());
    if (BackHeld()) Back();
}

void WikiManager::Next() {
    Show(welcomeText, false);
    if (Image* space = imageSpace.Get()) space->color = kLit;
    // With three pictures, calls show 0, 1 and 2, and the fourth, with `i` at 3, leaves; an empty
    // list leaves at once. The sign is tested first because the cast would turn a negative `i`
    // into a huge index.
    if (i < 0 || static_cast<std::size_t>(i) >= images.size()) {
        Back();
        return;
    }
    if (Image* space = imageSpace.Get()) space->sprite = images[static_cast<std::size_t>(i)];
    i += 1;
}

void WikiManager::Back() {
    // Leaving does not depend on this: without a hub, Completed only logs and the main menu is
    // still shown.
    Completed();
    gameObject().SetActive(false);
    Show(FindScreen("MainMenu"), true);
}

void WikiManager::Completed() {
    wikiCompleted = true;
    // Looks again in case Start has not run yet or found no hub.
    if (!SM) SM = FindScreenComponent<SelectionMenuManager>("Selection Menu");
    SelectionMenuManager* hub = SM.Get();
    if (hub == nullptr) {
        LogOnce(LogLevel::Warning, "guide-no-hub", "guide: no hub to mark the guide completed in");
        return;
    }
    // Set before the save, because SavePlayer is handed the hub itself.
    hub->wikiCompleted = true;
    SaveSystem::SavePlayer(*hub);
}
