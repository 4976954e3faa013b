#pragma once
// The thrown-blast launcher of any computer car, ally or enemy (the grenade launcher and the
// giant bomb have one each, with the same body): an AI item that throws whenever its use delay
// has run out (strictly below 0), target in sight or not, and draws a new delay of 1 to 9 whole
// seconds with every throw (Attesa). A throw creates the thrown object at the aim point the
// pick-up set ("Mirino" for grenades, "MirinoRear" for bombs), not turned, pushed with
// grenadeForce along that point's forward direction. No sound, count or icon; the slot frees in
// the frame after the last throw.
#include "combat/PUManager/AIItem.h"
#include "platform/core/GameObject.h"

class AIThrower : public AIItem {
public:
    float grenadeForce = 55.0f;
    /// Throws granted (the pick-up sets its own number), and left.
    int ammo = 5;
    /// The thrown object, set by the pick-up.
    platform::TemplateRef grenade;
    /// The aim point of the car root, set by the pick-up.
    platform::Ref<platform::Transform> cam;
    /// The car collider object that holds the item, set by the pick-up.
    platform::Ref<platform::GameObject> allyAI;
    int currentAmmo = 0;
    /// Seconds of use delay left.
    float attesaCasuale = 0.0f;

protected:
    Parts Own() override { return {&ammo, currentAmmo, attesaCasuale, allyAI}; }
    bool ReadyToUse(const CombatDriver& driver) override;
    void Use() override;

    template <class T>
    static void ReflectThrower(platform::Fields<T>& f) {
        f.field("grenadeForce", &T::grenadeForce)
            .field("ammo", &T::ammo)
            .field("grenade", &T::grenade)
            .field("cam", &T::cam)
            .field("allyAI", &T::allyAI)
            .field("currentAmmo", &T::currentAmmo)
            .field("attesaCasuale", &T::attesaCasuale);
    }
};
