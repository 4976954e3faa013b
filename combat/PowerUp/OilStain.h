#pragma once
// What both oil stains share (MacchiaOlio, dropped by the players and the allies, and
// MacchiaOlioEnemyAI, dropped by the enemies): the stain's clock and its spins.
// - At its start the stain's root is set to go timeToDestruction (10) s later; its clock tempo
//   runs down by the frame's game time. It reacts to colliders that enter it only while tempo is
//   above 3.6, its first 6.4 s; a spin lasts 3.5 s, so every spin has ended when the stain goes
//   (the spins run on the stain and would end with it).
// - A computer car's spin (Slittamento): its constant force and its EnemyCarControl are taken
//   from the entering collider's object or above it. If more than one object carries the target
//   tag (a lone car counts twice: root and body) and a collider with that tag lies within radius
//   of the stain (the list replaces colliders), the control goes off and the constant force turns
//   the car with the torque (0, 5000, 0). 3.5 s later, if more than one object still carries the
//   tag and the control is still there on a car that still has its driver, the control comes
//   back on and the push stops. A car that lost its driver meanwhile stays as it is.
// - A player's spin (SlittamentoPlayer): the player's controller and constant force, taken the
//   same way; while the car's root tag is found the controller goes off and the car turns for
//   3.5 s. Then the controller, the torque and the push are put back whenever those components
//   still exist, whether or not the car is in play: a player knocked out mid-spin must be back
//   on its controller for the respawn check to bring it back.
// Two target colliders that enter together spin a car twice at once, with the same values.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/physics/Collider.h"

class OilStain : public platform::Component {
public:
    /// Radius of the overlap test around the stain's centre.
    float radius = 5.0f;
    /// The stain's latest overlap list.
    std::vector<platform::Ref<platform::Collider>> colliders;
    /// Seconds from the stain's start to its removal.
    float timeToDestruction = 10.0f;
    /// Seconds left of the stain's clock.
    float tempo = 10.0f;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;

    /// The stain reacts while its clock is above this.
    static constexpr float kReactsAbove = 3.6f;
    /// Seconds of game time a spin lasts.
    static constexpr float kSpinSeconds = 3.5f;
    /// The relative torque that turns a spun car.
    static const platform::Vector3 kSpinTorque;

    template <class T>
    static void ReflectStain(platform::Fields<T>& f) {
        f.field("radius", &T::radius)
            .field("colliders", &T::colliders)
            .field("timeToDestruction", &T::timeToDestruction)
            .field("tempo", &T::tempo);
    }

protected:
    /// What a collider of this tag entering the reacting stain starts.
    virtual void React(platform::Collider& other) = 0;

    /// The spin of a computer car carrying targetTag whose driver is Driver.
    template <class Driver>
    platform::Routine SpinComputerCar(platform::Ref<platform::Collider> other, const char* targetTag);
    /// The spin of the player whose car root carries carTag and whose controller is Controller.
    template <class Controller>
    platform::Routine SpinPlayer(platform::Ref<platform::Collider> other, const char* carTag);
};
