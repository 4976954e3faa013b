#pragma once
// The ice ray of a computer car, one body for IceRayAllyAI and IceRayEnemyAI: an AI item with no
// ammo field (it keeps its 10 charges) that tests its own side's driver only. Once per frame the
// latest beam copy follows the aim point cam, driver or not; then, when the use delay has run out
// (strictly below 0, and it stays so) and the driver has its target in sight (enemyF), one ray:
// a charge less, a new delay of 1 to 9 s (Attesa), the beam template on for 1 s (rayLine), the
// beam copy and the ray of icerays::Cast with the side's hostile tags. No sound or count. The slot
// frees in the frame after the tenth ray; a car without its driver neither fires nor frees it.
#include <vector>

#include "combat/PUManager/AIItem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

class AIIceRay : public AIItem {
public:
    /// The beam and the freeze effect, set by the pick-up.
    platform::TemplateRef Line;
    platform::TemplateRef Ice;
    /// Charges left.
    int currentAmmo = 10;
    /// The ray's length.
    int range = 15;
    /// Seconds a freeze effect lives.
    float duration = 5.0f;
    /// The front aim point "Mirino" of the car root, set by the pick-up.
    platform::Ref<platform::Transform> cam;
    /// The beam copy of the latest ray, or none.
    platform::Ref<platform::GameObject> inGame;
    /// The car collider object that holds the item, set by the pick-up.
    platform::Ref<platform::GameObject> allyAI;
    /// Seconds of use delay left.
    float attesaCasuale = 0.0f;

    void Update() override;
    /// Switches the beam template on for 1 s.
    platform::Routine rayLine();

protected:
    Parts Own() override { return {nullptr, currentAmmo, attesaCasuale, allyAI}; }
    bool ReadyToUse(const CombatDriver& driver) override;
    void Use() override;
    /// The side whose driver this twin tests, and the tags its ray freezes.
    virtual DriverSide Side() const = 0;
    virtual const std::vector<const char*>& Hostile() const = 0;
    bool TestsDriver(DriverSide side) const override { return side == Side(); }

    template <class T>
    static void ReflectRay(platform::Fields<T>& f) {
        f.field("Line", &T::Line)
            .field("Ice", &T::Ice)
            .field("currentAmmo", &T::currentAmmo)
            .field("range", &T::range)
            .field("duration", &T::duration)
            .field("cam", &T::cam)
            .field("inGame", &T::inGame)
            .field("allyAI", &T::allyAI)
            .field("attesaCasuale", &T::attesaCasuale);
    }
};
