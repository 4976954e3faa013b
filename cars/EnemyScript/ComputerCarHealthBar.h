#pragma once
// The small bar above a computer car (EnemyHealthBar, AllyHealthBar): it listens to the health
// percentage event of the car's health and moves its filled image to each new value over
// updateSpeedSeconds. A bar that is hidden (with its car) ignores events, so after the car comes
// back the next event starts from the fill it had. Moves of earlier events are not stopped; the
// latest one started writes last in each frame.
#include "cars/EnemyScript/ComputerCarHealth.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"

class ComputerCarHealthBar : public platform::Component {
public:
    platform::Ref<platform::Image> foregroundImage;
    float updateSpeedSeconds = 0.2f;

    void Awake() override;
    void OnDestroy() override;
    /// Moves the fill from where it is to pct over updateSpeedSeconds of game time.
    platform::Routine ChangeToPct(float pct);

protected:
    /// The health component this bar shows, in the car above it.
    virtual ComputerCarHealth* FindHealth() const = 0;

private:
    void HandleHealthChanged(float pct);

    platform::Ref<ComputerCarHealth> health_;
    int listener_ = 0;
};
