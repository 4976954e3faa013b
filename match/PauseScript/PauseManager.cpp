/*
 * Switches the match between running and paused by setting the global time scale, the audio pause
 * and the panel's visibility. No member records the pause: the time scale itself is the flag. Exit
 * and SaveAndExit also undo the pause, and they leave the actual ending to a mode manager, chosen
 * by match::PauseExitManager or by exact component type on the object found in Start.
 */
#include "match/PauseScript/PauseManager.h"

#include <typeinfo>

#include "cars/PlayerScript/Health.h"
#include "common/MatchObject.h"
#include "common/Names.h"
#include "match/MatchSetup.h"
#include "match/ModeManagers.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"

using namespace platform;

CARCOMBAT_COMPONENT(PauseManager);

void PauseManager::Start() {
    raceManager = match::FindByTag();
    if (Application::deviceType() != DeviceType::Console) return;
    // A console pauses with the pad's Start only: the on-screen button is hidden.
    if (Transform* button = transform().root().Find("PauseButton")) {
        if (auto* image = button->gameObject().GetComponent<Image>()) image->SetEnabled(false);
    }
}

void PauseManager::UpdateGamePause() {
    if (match::IsDeathMatch()) {
        // A deathmatch cannot be saved; the button says so from the first pause on.
        Transform* save = pausePanel ? pausePanel->transform().Find("SAVEANDEXIT") : nullptr;
        if (auto* button = save != nullptr ? save->gameObject().GetComponent<Selectable>() : nullptr)
            button->SetInteractable(false);
    }
    // The exact compare works because this class writes only the literals 0 and 1; a scale of 0.5
    // would take the other branch and become 1.
    if (Time::timeScale() == 1.0f) {
        AudioListener::SetPause(true);
        Time::SetTimeScale(0.0f);
        match::Show(pausePanel, true);
    } else {
        AudioListener::SetPause(false);
        Time::SetTimeScale(1.0f);
    }
}

void PauseManager::Resume() {
    AudioListener::SetPause(false);
    match::Show(pausePanel, false);
    Time::SetTimeScale(1.0f);
}

void PauseManager::Exit() {
    AudioListener::SetPause(false);
    match::Show(pausePanel, false);
    if (Component* manager = match::PauseExitManager()) {
        // The one-player managers end on a car at 0 health; the two-player ones touch no health.
        const std::type_info& type = typeid(*manager);
        // typeid on the dereferenced pointer gives the object's own class, so a class derived from
        // either one would not match.
        if (type == typeid(RaceManager) || type == typeid(RaceManager_DeathMatch)) {
            GameObject* car = GameObject::FindWithTag(names::kPlayer);
            if (auto* health = car != nullptr ? car->GetComponent<Health>() : nullptr)
                health->health.SetCurrentVal(0.0f);
        }
        // The manager is known only as a Component here, so the method is reached by the name
        // registered in its Reflect.
        if (!manager->SendMessage("exitToGarage"))
            LogWarning(Describe() + ": " + manager->TypeName() + " has no exitToGarage; the match goes on");
    }
    // Needed after a started ending too: its timed wait on the result would not advance at scale
    // 0.
    Time::SetTimeScale(1.0f);
}

void PauseManager::SaveAndExit() {
    AudioListener::SetPause(false);
    auto* survival = raceManager ? raceManager->GetComponentExact<RaceManager>() : nullptr;
    if (survival == nullptr || savedAndLeft_) return;
    savedAndLeft_ = true;
    // While this is false, RaceManager::gameOver skips the result and the credits, should it still
    // run during the menu load.
    survival->notQuitted = false;
    match::Show(pausePanel, false);
    match::Show(loadingScreen, true);
    match::LoadMenu(*this, loadingScreen.Get());
    Time::SetTimeScale(1.0f);
    survival->saveAndExit();
}
