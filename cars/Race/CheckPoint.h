#pragma once
// A checkpoint (or the finish line) of the lap race: a trigger across the course that advances the
// lap systems of the cars that reach it in order. Player one's body ("PlayerIgnore") advances
// player one's lap system when this is its expected checkpoint. Any other collider tagged "Enemy"
// (a race opponent, or a survival round's enemy) advances every race opponent that expects this
// checkpoint: the entering car is not identified.
//
// The start-up fills at most the scene's `aiLapSystem` array (its size is the number of race
// opponents); a lap system that does not fit is left out, and an entry without one stays null.
#include <vector>

#include "cars/Race/LapSystem.h"
#include "platform/core/Component.h"
#include "platform/physics/Collider.h"

class CheckPoint : public platform::Component {
public:
    /// Player one's lap system.
    platform::Ref<LapSystem> playerLapSystem;
    /// The race opponents' lap systems; the scene sizes the array.
    std::vector<platform::Ref<LapSystem>> aiLapSystem;

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;

    static void Reflect(platform::Fields<CheckPoint>& f) {
        f.field("playerLapSystem", &CheckPoint::playerLapSystem)
            .field("aiLapSystem", &CheckPoint::aiLapSystem);
    }
};
