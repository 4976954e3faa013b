#pragma once
// What the dropped items share (the oil and fire stains, the bowling ball, the ally car): each use
// leaves a copy of the item's template at the car's rear aim point "MirinoRear", unrotated.
//
// The player's item (DroppedPlayerItem) is a player item whose set-up takes "MirinoRear" as its
// aim point; one press of "Fire1" makes one drop: the opening of every shot (nothing while the
// charges are negative, else one charge less, the drop sound, the count), then the copy at the
// aim point's position with no rotation, given the item's impulse along the aim point's forward
// direction and removed after the item's copy life if it has one. The spent test follows in the
// same frame, so the last drop shows 0 and "NO-Powerup" at once.
// The computer car's item (DroppedAIItem) runs on its use delay alone: no driver, no enemyF, no
// sound. With charges left and the delay below 0 it drops one (a new delay drawn at once with
// Attesa) at its aim point, with no push; with none left it is spent in the next frame.
//
// Field names differ between the twins, so each item hands its own fields to the shared steps as
// references (its template, its sounds, its aim point, its holder).
//
// Assets come with the grant: the pick-up copies the template (and, for players, both sounds)
// into the item. Only what the grant left empty is read from the first pick-up found by the
// item's pick-up tag. An item left without a template frees the slot and removes itself in its
// first frame (at its start for a computer car), and "NO-Powerup" stays on.
#include "combat/PUManager/AIItem.h"
#include "combat/PUManager/PickUpTrigger.h"
#include "combat/PUManager/PlayerItem.h"
#include "combat/Shooter/ProjectileLaunch.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"

namespace dropped {
/// Seconds of game time a fire stain or a ball lives.
inline constexpr float kCopyLife = 10.0f;
/// The push a player's ball or ally car leaves the rear aim point with (an impulse: a 20 kg ball
/// at 2.5 m/s).
inline constexpr float kThrowImpulse = 50.0f;
}  // namespace dropped

/// What the dropped items' pick-ups share: the grant and drop sounds, and the grants that hand the
/// template (and the sounds, to a player) over with the charges.
class DroppedPickUp : public PickUpTrigger {
public:
    /// Grant sound, played by a player's item at set-up; drop sound.
    platform::AudioClipRef audio1;
    platform::AudioClipRef audio2;

    /// The dropped-item pick-up on the first object carrying this tag, or null.
    static DroppedPickUp* FirstWithTag(const char* tag);

protected:
    template <class Item>
    Item& HandToPlayer(platform::GameObject& body, const platform::TemplateRef& what, int charges) {
        Item& item = AddItem<Item>(body);
        item.ammo = charges;
        item.TakeGrant(what, audio1, audio2);
        return item;
    }
    /// A computer car's item: its holder is the collider object that entered, its aim point the
    /// rear one of the car root above it.
    template <class Item>
    Item& HandToComputer(platform::GameObject& carCollider, const platform::TemplateRef& what, int charges) {
        Item& item = AddItem<Item>(carCollider);
        item.ammo = charges;
        item.TakeGrant(carCollider, AimPointOf(carCollider, kRearAimPoint), what);
        return item;
    }
};

template <class Side>
class DroppedPlayerItem : public PlayerItem<Side> {
public:
    /// One drop: see the header.
    void Shoot();
    /// What the grant hands over.
    void TakeGrant(const platform::TemplateRef& what, const platform::AudioClipRef& grantSound,
                   const platform::AudioClipRef& dropSound);

protected:
    /// The item's own template and sounds.
    struct Cargo {
        platform::TemplateRef& what;
        platform::AudioClipRef& audio1;
        platform::AudioClipRef& audio2;
        platform::Ref<platform::GameObject>& cam;
    };
    virtual Cargo Load() = 0;
    /// The tag of this item's pick-up, for the assets the grant left empty.
    virtual const char* PickUpTag() const = 0;
    /// This item's template on a pick-up object of its kind; null when the object has none.
    virtual const platform::TemplateRef* TemplateOn(const platform::GameObject& pickUp) const = 0;
    /// The push along the aim point's forward direction (0: set down).
    virtual float Impulse() const { return 0.0f; }
    /// Seconds the copy lives; shots::kNoLife: the item never removes it.
    virtual float CopyLife() const { return shots::kNoLife; }

    const char* AimPointName() const override { return items::kRearAimPoint; }
    bool FetchAssets() override;
    void UseStep() override;
};

class DroppedAIItem : public AIItem {
public:
    /// The delay, then a drop or the spending, in this order.
    void Update() override;
    /// What the grant hands over: the holder, its rear aim point and the template.
    void TakeGrant(platform::GameObject& holder, platform::Transform* aim, const platform::TemplateRef& what);

protected:
    struct Cargo {
        platform::TemplateRef& what;
        platform::Ref<platform::Transform>& cam;
    };
    virtual Cargo Load() = 0;
    virtual const char* PickUpTag() const = 0;
    virtual const platform::TemplateRef* TemplateOn(const platform::GameObject& pickUp) const = 0;
    virtual float CopyLife() const { return shots::kNoLife; }

    bool FetchAssets() override;
};

extern template class DroppedPlayerItem<PlayerOneItemSide>;
extern template class DroppedPlayerItem<PlayerTwoItemSide>;
