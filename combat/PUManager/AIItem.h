#pragma once
// What every computer car's item shares (the machine gun, rocket, grenade and bomb launchers of
// the allies and enemies). A pick-up's grant adds it to the car's collider object with its
// charges (ammo), the holder (allyAI) and the aim point set, before it first starts.
// - At start: all charges loaded, and a use delay of 1 to 9 whole seconds drawn (attesaCasuale).
// - Once per frame the delay runs down by the frame's game time; then, for the car's driver
//   (AllyAI or EnemyAI, found on allyAI or above it; a car carries one of the two): when the item
//   is ready for that driver it is used, else with no charges left it is spent: the component
//   goes and the holder's slot is free. So the slot frees in the frame after the last use.
// - Each item says when it is ready (the machine gun: charges left, its fire time reached, the
//   delay over and the driver's target in sight). Items of one use per charge draw a new delay
//   after every use through the routine Attesa.
// - An item without an ammo field (the ice ray) keeps the charges it was made with. An item may
//   test one side's driver only (the ice ray's twins each test their own).
// Without a holder, or a holder without a driver, the item waits and does nothing.
// The items that run on their use delay alone (the dropped and the timed items) replace the
// per-frame step with their own and keep the rest: the start, the delay, Attesa and the spending.
// An item whose grant handed it no template (and whose pick-up is gone) is spent at its start.
#include "cars/AI/CombatDriver.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

class AIItem : public platform::Component {
public:
    void Start() override;
    void Update() override;

    /// Draws a new use delay at once, waits one frame and ends.
    platform::Routine Attesa();
    /// A use delay: a whole number of seconds from 1 to 9.
    static float DrawDelay();

protected:
    /// The item's own fields that the shared steps read and write; ammo is null for an item that
    /// has no ammo field.
    struct Parts {
        const int* ammo;
        int& currentAmmo;
        float& attesaCasuale;
        platform::Ref<platform::GameObject>& allyAI;
    };
    virtual Parts Own() = 0;
    /// The drivers whose block runs, each when found on allyAI or above it: the ally's, then the
    /// enemy's.
    enum class DriverSide { Ally, Enemy };
    virtual bool TestsDriver(DriverSide) const { return true; }
    /// Whether the item is used in this frame, for this driver.
    virtual bool ReadyToUse(const CombatDriver& /*driver*/) { return false; }
    virtual void Use() {}
    /// Asked first at the start: completes what the grant handed over from the first pick-up of
    /// the item's kind found by its tag; false when the item still lacks what it needs.
    virtual bool FetchAssets() { return true; }
    /// The item goes and the holder's slot is free.
    void Spend();

private:
    void RunFor(const CombatDriver* driver);
};
