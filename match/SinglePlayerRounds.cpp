/*
 * Carries a one-car match from the resume file through its frame steps and back into the file.
 * FindLiveCar refreshes `player`, and the idle step and the health lookup then work on that
 * reference. StepLive drives the idle box, the clock and the inherited round cycle, which calls
 * back into the overrides here. The round message and the idle countdown share one panel, and
 * `used` tells the idle step when the panel is not its own to hide.
 */
#include "match/SinglePlayerRounds.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "cars/PlayerScript/Health.h"
#include "common/Names.h"
#include "frontend/Data/GameSaveSystem.h"
#include "frontend/Data/SaveFile.h"
#include "match/MatchSetup.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

using namespace platform;

namespace {

using match::Show;

/// The saved match, or none: no resume file, a record of the other kind, or a file that cannot
/// be read (which starts a new match).
std::optional<GameDataSave> SavedMatch(const Component& manager) {
    try {
        return GameSaveSystem::LoadGame();
    } catch (const SaveLoadError& e) {
        LogWarning(manager.Describe() + ": the resume file cannot be read (" + e.what() +
                   "); a new match starts");
        return std::nullopt;
    }
}

}  // namespace

SinglePlayerRounds::SinglePlayerRounds(const Rules& rules) : SurvivalRounds(rules) {}

void SinglePlayerRounds::ReadResumeFile() {
    const std::optional<GameDataSave> resume = SavedMatch(*this);
    if (resume) {
        // At least 1: a round 0 would pass the boss test (0 % 5 is 0) and release 0 / 5 = 0
        // bosses.
        round = std::max(resume->currentRound, 1);
        contatore = std::max(resume->currentContatore, 0);
        // NaN, infinity and negative times become 0; a NaN would otherwise survive each later
        // addition of the frame time.
        timer = std::isfinite(resume->timer) && resume->timer > 0.0f ? resume->timer : 0.0f;
        // Deleted only once its values are taken, so one save resumes one match.
        GameSaveSystem::deleteSave();
    } else {
        timer = 0.0f;
        round = 1;
    }
}

Health* SinglePlayerRounds::CarHealth() const {
    GameObject* car = player.Get();
    if (car == nullptr) return nullptr;
    // The raw pointer is only compared, never followed. If the kept health is gone, the search
    // below runs again even when the address matches.
    if (car == healthCar_) {
        if (Health* kept = health_.Get()) return kept;
    }
    Health* found = car->GetComponent<Health>();
    healthCar_ = car;
    health_ = found;
    return found;
}

bool SinglePlayerRounds::FindLiveCar() {
    player = GameObject::FindWithTag(names::kPlayer);
    const Health* health = CarHealth();
    return health != nullptr && health->health.currentVal >= match::kAliveHealth;
}

void SinglePlayerRounds::StepLive() {
    if (debugCountdown) checkPosition();
    const float dt = Time::deltaTime();
    timer += dt;
    StepRounds(dt);
}

void SinglePlayerRounds::checkPosition() {
    GameObject* car = player.Get();
    if (car == nullptr) return;
    const IdleTick tick = IdleStep(car->transform().position(), lastPosition, NoMoveCountDown, NoMoveTime,
                                   NoMoveSensibility, Time::deltaTime());
    if (tick.moved) {
        // Only a countdown that had begun can have put the panel up, so a car that keeps moving
        // leaves it alone.
        if (tick.wasCounting && !used) Show(inGameI, false);
        return;
    }
    if (tick.showCount) ShowMessage(inGameI, inGameMessage, IdleText(tick.whole));
    if (tick.expired) {
        Show(inGameI, false);
        // Health 0 is below the alive limit, so the next FindLiveCar reports no live car.
        if (Health* health = CarHealth()) health->health.SetCurrentVal(0.0f);
    }
}

void SinglePlayerRounds::BeginRound() {
    ShowMessage(inGameI, inGameMessage, "STARTING ROUND " + std::to_string(round));
    used = true;
}

void SinglePlayerRounds::EndRoundMessage() {
    used = false;
    Show(inGameI, false);
}

void SinglePlayerRounds::RoundCleared() {
    SurvivalRounds::RoundCleared();
    contatore = match::AddClamped(contatore, 1);
}

void SinglePlayerRounds::saveAndExit() {
    GameSaveSystem::SaveGame(GameDataSave(ArenaId, round, contatore, timer));
    // Looked up again after the save is written, so the car switched off is the one tagged now.
    player = GameObject::FindWithTag(names::kPlayer);
    if (GameObject* car = player.Get()) car->SetActive(false);
}
