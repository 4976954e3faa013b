#pragma once
// What the two one-player managers on the survival rounds share beyond SurvivalRounds: the
// survival match and the lap race both run one car tagged "Player", read and delete the resume
// file at their set-up, count a car as alive while its health is at least 0.99, run the idle
// timeout on the car (its "GAME OVER IN  " countdown in "InGameMessages", health 0 at the end),
// show "STARTING ROUND " for 3 s and count the cleared rounds in `contatore`.
//
// - Each frame the car is looked up again as the active object tagged "Player", so an inactive or
//   destroyed car reads as no car.
// - The `used` flag is set while the round message shows, so leaving the idle box then does not
//   hide it.
// - A resume file that cannot be read counts as none.
#include "match/SurvivalRounds.h"

class Health;

class SinglePlayerRounds : public SurvivalRounds {
public:
    bool debugCountdown = true;
    int ArenaId = 0;
    int contatore = 0;
    bool used = false;

    /// The pause menu's save and exit: writes the resume file and switches the car off.
    void saveAndExit();
    /// The idle timeout step.
    void checkPosition();

protected:
    explicit SinglePlayerRounds(const Rules& rules);

    /// Set-up step 2: the round, counter and timer from the resume file, which is then deleted;
    /// else a new match at round 1.
    void ReadResumeFile();
    /// The car tagged "Player" found now, and whether it is alive (health at least 0.99).
    bool FindLiveCar();
    /// The car's health component, or null for no car or a car without one.
    Health* CarHealth() const;
    /// The frame steps with a live car: the idle timeout, the clock and the round cycle.
    void StepLive();

    void BeginRound() override;
    void EndRoundMessage() override;
    void RoundCleared() override;

    /// The car taken at set-up; the end of the match removes it, active or not.
    platform::Ref<platform::GameObject> setUpCar_;

private:
    // The health last found and the car it was found on: components join at the end of the list,
    // so while it lives it stays that car's first.
    mutable const platform::GameObject* healthCar_ = nullptr;
    mutable platform::Ref<Health> health_;
};
