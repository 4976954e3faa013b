#pragma once
// What every pick-up shares: the trigger that grants its item to a car driving through it. Each
// pick-up (OnTriggerPUShot, and the rocket, grenade, oil ... pick-ups) derives from it, keeps its
// own field names and says what its item is and what the item is handed.
//
// On every collider that enters the pick-up's trigger:
// 1. Non-survival rule: when the match object carries neither survival manager the pick-up's
//    deathmatch flag is set (and never cleared), so computer cars may take it.
// 2. Four grant tests in this order, each made whatever the earlier ones did, each requiring the
//    used flag to be clear (so at most one grants):
//    a. player one's body ("PlayerIgnore") whose slot - on the object found by that tag - is free;
//    b. player two's body ("PlayerIgnore2"), likewise;
//    c. an ally car's collider object ("Ally"), outside survival, whose own slot is free;
//    d. an enemy car's collider object ("Enemy"), likewise.
//    A grant sets the used flag, fills the slot, adds and enables the item on that object with its
//    fields set (before the item's own start runs), and removes the pick-up 0.1 s of game time
//    later. The used flag keeps later entries, in the same step or within that 0.1 s, from taking
//    it again. A full slot, or a computer car in a survival scene, passes through and the pick-up
//    stays.
// A player item is added to the object the tag look-up found, and it is that very item that is
// filled in.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

class PUManager;

class PickUpTrigger : public platform::Component {
public:
    void OnTriggerEnter(platform::Collider& other) override;

    /// Seconds of game time between a grant and the pick-up's removal.
    static constexpr float kRemovalDelay = 0.1f;

protected:
    /// This pick-up's used flag.
    virtual bool& UsedFlag() = 0;
    /// This pick-up's deathmatch flag, set by the non-survival rule.
    virtual bool& DeathMatchFlag() = 0;
    /// False for the pick-ups that only players take (the armour, the ally car): they make no
    /// non-survival test and no computer-car tests at all.
    virtual bool GrantsComputerCars() const { return true; }
    /// Adds, enables and fills the item of player one (two) on the body found by its tag.
    virtual void GrantPlayerOne(platform::GameObject& body) = 0;
    virtual void GrantPlayerTwo(platform::GameObject& body) = 0;
    /// Adds, enables and fills the AI item on a computer car's collider object.
    virtual void GrantAlly(platform::GameObject& carCollider) = 0;
    virtual void GrantEnemy(platform::GameObject& carCollider) = 0;

    /// Adds an item component and switches it on; the grant fills its fields next, in the same
    /// callback, so they are set before the item first starts.
    template <class Item>
    static Item& AddItem(platform::GameObject& holder) {
        Item& item = holder.AddComponent<Item>();
        item.SetEnabled(true);
        return item;
    }
    /// The aim point of a computer car: the child "Mirino" (or the one named) of the car root
    /// above its collider.
    static platform::Transform* AimPointOf(platform::GameObject& carCollider,
                                           const char* aimPoint = kAimPoint);
    /// The front and rear aim points of a car root.
    static constexpr const char* kAimPoint = "Mirino";
    static constexpr const char* kRearAimPoint = "MirinoRear";

private:
    /// Marks the pick-up used, fills the slot and schedules the removal.
    void Take(PUManager& slot);
};
