#pragma once
// What every player item shares (the machine gun, the rocket and grenade launchers, the bombs,
// the dropped items, the power-ups), written once for both players. A player item is added to
// the player's body collider by a pick-up's grant, with gest set, and runs once per frame:
// 1. In its first frame it only sets itself up (the lower-case `start` of the items): the axis
//    table of the match object, the HUD's ammo count (the first text on "Firebutton" or below,
//    shown or not), the charges, the press latch released, the aim point of the player's car
//    ("Mirino", or the item's own), its own HUD icon and "NO-Powerup", the grant sound on the
//    body's sound source; then "NO-Powerup" goes off and its own icon on. So nothing is used in
//    the frame of set-up, even with "Fire1" held. An item that works only in a match (the ice
//    ray) may skip the table, the count and the sound in a menu scene; its icons still switch.
// 2. In every later frame it runs its use step.
// 3. Then, once its charges are 0, it is spent in that same frame: the item component goes, the
//    car's slot is free again, its icon goes off and "NO-Powerup" on. That exactly one icon shows
//    rests on every item switching its own icon off when it ends.
// The items press "Fire1" of the player's table; only exactly 1.0 counts as pressed, so a value
// strictly between 0 and 1 (a button part-way through its response) uses nothing.
//
// An item whose grant handed it no assets (and whose pick-up is gone) gives up at its set-up:
// its slot is free again and "NO-Powerup" still shows.
//
// Look-ups that find nothing leave their reference empty: without a HUD there is no count and no
// icon to switch, without a table "Fire1" reads 0, and a shot without an aim point or a template
// spends its charge but launches nothing (logged once). A broken scene never ends the game.
#include "cars/Input/InputManager.h"
#include "cars/Input/P2_InputManager.h"
#include "common/Names.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

/// Player one's names: axis table, HUD root, car root tag and body tag.
struct PlayerOneItemSide {
    using Table = InputManager;
    static constexpr const char* kHud = names::kUI;
    static constexpr const char* kCar = names::kPlayer;
    static constexpr const char* kBody = names::kPlayerIgnore;
};

/// Player two's names.
struct PlayerTwoItemSide {
    using Table = P2_InputManager;
    static constexpr const char* kHud = names::kUIP2;
    static constexpr const char* kCar = names::kPlayer2;
    static constexpr const char* kBody = names::kPlayerIgnore2;
};

namespace items {
/// The HUD child holding the ammo count.
inline constexpr const char* kFireButton = "Firebutton";
/// The icon group below a HUD root.
inline constexpr const char* kIconGroup = "Mask/WhiteCircle/PowerUp_Icons";
/// The icon that shows while the slot is free.
inline constexpr const char* kNoPowerUp = "NO-Powerup";
/// The aim point child of a car root.
inline constexpr const char* kAimPoint = "Mirino";
/// The rear aim point child of a car root, facing backward.
inline constexpr const char* kRearAimPoint = "MirinoRear";
/// The one value of "Fire1" that uses an item.
inline constexpr float kPressed = 1.0f;
}  // namespace items

template <class Side>
class PlayerItem : public platform::Component {
public:
    using Table = typename Side::Table;

    void Update() override;

protected:
    /// The item's own fields that the shared steps read and write; an item without a count,
    /// an aim point, charges or a press latch leaves that entry null.
    struct Parts {
        platform::Ref<Table>& inputManager;
        platform::Ref<platform::Text>* count;
        platform::Ref<platform::GameObject>* cam;
        const int* ammo;
        int* currentAmmo;
        platform::Ref<platform::GameObject>& icone;
        platform::Ref<platform::GameObject>& icone2;
        const platform::AudioClipRef& audio1;
        bool& gest;
        bool* alreadyShot;
    };
    virtual Parts Own() = 0;
    /// The name of this item's icon in the HUD's icon group ("Minigun").
    virtual const char* IconName() const = 0;
    /// What the item does in a frame after its set-up.
    virtual void UseStep() = 0;
    /// Whether the item is used up; items with charges: when they reach 0.
    virtual bool IsSpent();
    /// The child of the player's car root that the set-up takes as the aim point; null: the car
    /// root itself (the timed power-ups place their effect on the car).
    virtual const char* AimPointName() const { return items::kAimPoint; }
    /// Asked first in the set-up: completes what the grant handed over (templates, sounds) from
    /// the first pick-up of the item's kind found by its tag. False when the item still lacks
    /// what it needs: it frees the slot and removes itself at once, and "NO-Powerup" stays on.
    virtual bool FetchAssets() { return true; }
    /// Asked next in the set-up: false keeps the set-up from binding the axis table and the count
    /// and from playing the grant sound (the icons still switch).
    virtual bool SetUpBindsMatch() { return true; }
    /// Last in the set-up: what the item itself looks up (the lunar gravity: its car's constant
    /// force).
    virtual void SetUpOwn() {}

    /// "Fire1" of the player's table, 0 without one.
    float Fire1();
    /// One use per press: true once when "Fire1" reads exactly 1.0, and again only after a read
    /// of exactly 0.0 has released the latch.
    bool PressedOnce();
    /// The opening of every shot: false (nothing happens) while the charges are negative; else
    /// one charge less, the use sound on the body's source and the new count shown.
    bool OpenShot(const platform::AudioClipRef& useSound);
    /// Writes the charges left into the HUD count.
    void ShowCount();
    /// Plays a clip once on the sound source of the item's own object, when it has one.
    void PlayOnBody(const platform::AudioClipRef& clip);

private:
    /// False when the item gave up for want of its assets.
    bool SetUp();
    void Spend();
    /// Frees the slot of the body this item sits on and removes the item, touching no icon.
    void GiveUp();
};

extern template class PlayerItem<PlayerOneItemSide>;
extern template class PlayerItem<PlayerTwoItemSide>;
