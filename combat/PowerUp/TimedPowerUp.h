#pragma once
// What the ten-second power-ups share (the armour, the star, and the stealth, EMP and lunar
// gravity): a car uses its one charge for an effect that lasts 10 s of game time.
//
// The player's item (TimedPlayerItem) is a player item with set as its set-up flag and the car
// root itself as cam; it frees the slot at the effect end, not when its charge is used:
// 1. set-up in its first frame (the icon on, the count 1), nothing else;
// 2. while not yet used: "Fire1" at exactly 1.0 uses it, with no press latch, so a button held
//    through the pick-up uses it in the frame after the set-up. A use is refused while its
//    charges are negative or, for an item with an opponent presence test, while no object
//    carries the opponents' tag; the item then stays ready;
// 3. the use: shotted, countDown 10, the use sound, the effect object made at the car facing along
//    its forward direction, one charge less (the count shows 0), the item's own capture;
// 4. in every later frame, while countDown >= 0: the effect step, then countDown -= the frame's
//    game time (a pause holds the countdown while the step goes on); otherwise the effect end. So
//    the effect lasts 10 s plus one frame from the frame after the use;
// 5. the effect end: the item goes (at the end of the frame), the slot is free, its icon goes
//    off and "NO-Powerup" on, then the item's own restore;
// 6. after either, the effect object (while it exists) is moved to the car; it keeps the
//    rotation it was made with.
// The computer car's item (TimedAIItem) runs on its use delay alone (no driver, no enemyF): once
// the delay is below 0 with its charge left it draws a new delay (Attesa) and makes the use; its
// effect runs as the player's, with no sound, count or icon, and it frees the slot on its holder
// (allyAI) at the effect end; cam is the car's collider object.
//
// The opponent presence test counts the scene's active objects with the opponents' tag; a
// computer car carries its side's tag on its root and on its body, so one car counts twice. The
// use is refused at 0, and an effect step with at most one left ends the effect early instead,
// effect object included (an item may widen both rules, or act before the test in each step); an
// early end runs the item's early restore, which is its restore unless the item says otherwise.
//
// Assets come with the grant: the pick-up copies its effect template and sounds into the item.
// Only what the grant left empty is looked up on the first pick-up found by the item's pick-up
// tag (the granting pick-up is gone 0.1 s after the grant, another one may not be the granter).
// An item left without an effect template frees its slot and removes itself in its first frame
// (at its start for a computer car), and "NO-Powerup" stays on.
#include "combat/PUManager/AIItem.h"
#include "combat/PUManager/PickUpTrigger.h"
#include "combat/PUManager/PlayerItem.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace timed {
/// Seconds of effect from the use.
inline constexpr float kEffectSeconds = 10.0f;
/// How many active objects carry this tag now.
int CountTagged(const char* tag);
/// Makes the effect object at cam, facing along its forward direction; null without a template
/// or a cam.
platform::GameObject* MakeEffect(const platform::TemplateRef& effetto, platform::GameObject* cam);
}  // namespace timed

/// A timed power-up's pick-up: the used flag funcA, the effect template and the grant and use
/// sounds, all three copied into the item it grants, with one charge.
class TimedPickUp : public PickUpTrigger {
public:
    /// This pick-up has granted its item.
    bool funcA = false;
    /// The effect shown while the item runs.
    platform::TemplateRef effetto;
    /// Grant sound, played by a player's item at set-up; use sound.
    platform::AudioClipRef audio1;
    platform::AudioClipRef audio2;

    /// Charges a granted item holds.
    static constexpr int kCharges = 1;

    /// The timed pick-up on the first object carrying this tag, or null.
    static TimedPickUp* FirstWithTag(const char* tag);

protected:
    bool& UsedFlag() override { return funcA; }

    template <class Item>
    Item& HandToPlayer(platform::GameObject& body) {
        Item& item = AddItem<Item>(body);
        item.ammo = kCharges;
        item.effetto = effetto;
        item.audio1 = audio1;
        item.audio2 = audio2;
        return item;
    }
    /// A computer car's item: its holder and cam are both the collider object that entered.
    template <class Item>
    Item& HandToComputer(platform::GameObject& carCollider) {
        Item& item = AddItem<Item>(carCollider);
        item.ammo = kCharges;
        item.Holder() = &carCollider;
        item.cam = &carCollider;
        item.effetto = effetto;
        return item;
    }
};

template <class Side>
class TimedPlayerItem : public PlayerItem<Side> {
public:
    using Table = typename Side::Table;

    /// Read by nothing.
    float duration = 25.0f;
    /// Charges granted (the pick-up writes 1).
    int ammo = 1;
    /// The axis table, fetched at set-up.
    platform::Ref<Table> input;
    /// The car root, fetched at set-up; the effect object is placed at it.
    platform::Ref<platform::GameObject> cam;
    /// The effect template, from the grant.
    platform::TemplateRef effetto;
    /// The ammo count under "Firebutton", fetched at set-up.
    platform::Ref<platform::Text> count;
    /// Charges left: ammo after set-up, 0 after the use.
    int currentAmmo = 0;
    /// Set by the use; read by nothing.
    bool booleana = false;
    /// The holder's health at the moment of use (armour and star).
    float s = 0.0f;
    /// This item's icon, and "NO-Powerup".
    platform::Ref<platform::GameObject> icone;
    platform::Ref<platform::GameObject> icone2;
    /// Grant and use sounds, from the grant.
    platform::AudioClipRef audio1;
    platform::AudioClipRef audio2;
    /// The first-frame set-up is still to run.
    bool set = true;
    /// The charge has been used and the effect runs.
    bool shotted = false;
    /// Seconds of effect left.
    float countDown = 0.0f;
    /// The effect object, once made.
    platform::Ref<platform::GameObject> inGame;

protected:
    using Parts = typename PlayerItem<Side>::Parts;
    Parts Own() override {
        return {input, &count, &cam, &ammo, &currentAmmo, icone, icone2, audio1, set, nullptr};
    }
    const char* AimPointName() const override { return nullptr; }
    bool FetchAssets() override;
    void UseStep() override;
    bool IsSpent() override { return ended_; }

    /// The tag of this item's pick-up, for the assets the grant left empty.
    virtual const char* PickUpTag() const = 0;
    /// The opponents' tag of the presence test; null: the item has none.
    virtual const char* OpponentTag() const { return nullptr; }
    /// The presence test at the use: some object carries the opponents' tag (always, without one).
    virtual bool MayUse() const;
    /// The presence test in each effect step: more than one object carries the opponents' tag.
    virtual bool EffectGoesOn() const;
    /// What the item does in each frame of its effect before the presence test.
    virtual void BeforePresenceTest() {}
    /// Seconds the effect object lives from the use; 0: it goes at the effect end.
    virtual float EffectLife() const { return 0.0f; }
    /// What the use takes in (the armour and the star: the health now).
    virtual void Capture() {}
    /// What the item does in each frame of its effect.
    virtual void EffectStep() = 0;
    /// What the item puts back at its effect end.
    virtual void Restore() {}
    /// What the item puts back when the effect ends early, its last opponent gone (default: the
    /// same as at the end).
    virtual void EarlyRestore() { Restore(); }

    template <class T>
    static void ReflectTimed(platform::Fields<T>& f) {
        f.field("duration", &T::duration)
            .field("ammo", &T::ammo)
            .field("input", &T::input)
            .field("cam", &T::cam)
            .field("effetto", &T::effetto)
            .field("count", &T::count)
            .field("currentAmmo", &T::currentAmmo)
            .field("booleana", &T::booleana)
            .field("s", &T::s)
            .field("icone", &T::icone)
            .field("icone2", &T::icone2)
            .field("audio1", &T::audio1)
            .field("audio2", &T::audio2)
            .field("set", &T::set)
            .field("shotted", &T::shotted)
            .field("countDown", &T::countDown)
            .field("inGame", &T::inGame);
    }

private:
    void Use();
    void EffectEnd(bool early);
    void Follow();

    bool ended_ = false;
};

class TimedAIItem : public AIItem {
public:
    /// Read by nothing.
    float duration = 25.0f;
    /// Charges granted (the pick-up writes 1).
    int ammo = 1;
    /// The car's collider object, set by the pick-up: where the effect object is placed.
    platform::Ref<platform::GameObject> cam;
    /// The car's collider object that holds the item, set by the pick-up.
    platform::Ref<platform::GameObject> allyAI;
    /// The effect template, from the grant.
    platform::TemplateRef effetto;
    int currentAmmo = 0;
    /// Set by the use; read by nothing.
    bool booleana = false;
    /// The charge has been used and the effect runs.
    bool shotted = false;
    /// Seconds of effect left.
    float countDown = 0.0f;
    /// The effect object, once made.
    platform::Ref<platform::GameObject> inGame;
    /// Seconds of use delay left.
    float attesaCasuale = 0.0f;

    /// The delay, the use, the effect and its end, and the follow, in this order.
    void Update() override;
    /// The field that holds the car's collider object: allyAI, unless the item names it otherwise
    /// (the enemy's EMP: enemyAI).
    virtual platform::Ref<platform::GameObject>& Holder() { return allyAI; }

protected:
    Parts Own() override { return {&ammo, currentAmmo, attesaCasuale, Holder()}; }
    bool FetchAssets() override;

    /// As for the player's item.
    virtual const char* PickUpTag() const = 0;
    virtual const char* OpponentTag() const { return nullptr; }
    virtual bool MayUse() const;
    virtual bool EffectGoesOn() const;
    virtual void BeforePresenceTest() {}
    virtual float EffectLife() const { return 0.0f; }
    virtual void Capture() {}
    virtual void EffectStep() = 0;
    virtual void Restore() {}
    virtual void EarlyRestore() { Restore(); }

private:
    void UseNow();
    void EffectEnd(bool early);
};

extern template class TimedPlayerItem<PlayerOneItemSide>;
extern template class TimedPlayerItem<PlayerTwoItemSide>;
