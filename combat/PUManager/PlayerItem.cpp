/*
 * Runs a player's item in two phases told apart by the flag gest: while it is set, Update calls
 * SetUp, which clears it on success; later frames call UseStep, the derived item's own use. A
 * count of zero then leads to Spend. Own() lends the derived item's fields, and a null pointer
 * there marks a field the item lacks. Side supplies the tags and HUD name that differ between the
 * two players.
 */
#include "combat/PUManager/PlayerItem.h"

#include <string>

#include "combat/PUManager/PUManager.h"
#include "common/MatchObject.h"
#include "platform/audio/AudioSource.h"

using namespace platform;

template <class Side>
void PlayerItem<Side>::Update() {
    Parts own = Own();
    if (own.gest) {
        if (!SetUp()) return;  // given up: nothing more of this item runs
    } else {
        UseStep();
    }
    // Tested after the set-up or use of the same frame, so an item whose last charge went in
    // UseStep is spent at once, not a frame later.
    if (IsSpent()) Spend();
}

template <class Side>
bool PlayerItem<Side>::IsSpent() {
    // An item without a charge field is not ended by this test and has to end in another way.
    const int* charges = Own().currentAmmo;
    return charges != nullptr && *charges == 0;
}

template <class Side>
bool PlayerItem<Side>::SetUp() {
    Parts own = Own();
    if (!FetchAssets()) {
        GiveUp();
        return false;
    }
    const bool bindsMatch = SetUpBindsMatch();
    // Three steps hang on this answer: the input table, the count label and the grant sound. An
    // item that answers false keeps the first two as they were and plays no sound here.
    if (bindsMatch) {
        GameObject* matchObject = match::FindByName();
        own.inputManager = matchObject != nullptr ? matchObject->GetComponent<Table>() : nullptr;
    }
    if (own.alreadyShot != nullptr) *own.alreadyShot = false;

    GameObject* hud = GameObject::Find(Side::kHud);
    if (own.count != nullptr && bindsMatch) {
        Transform* button = hud != nullptr ? hud->transform().Find(items::kFireButton) : nullptr;
        *own.count = button != nullptr ? button->gameObject().GetComponentInChildren<Text>(true) : nullptr;
    }
    // Has to come before ShowCount, which prints currentAmmo.
    if (own.currentAmmo != nullptr && own.ammo != nullptr) *own.currentAmmo = *own.ammo;
    ShowCount();

    if (own.cam != nullptr) {
        GameObject* car = GameObject::FindWithTag(Side::kCar);
        const char* aimName = AimPointName();
        // An item that names no aim point gets the car object itself; a missing car gives null
        // either way.
        if (car == nullptr || aimName == nullptr) {
            *own.cam = car;
        } else {
            Transform* aim = car->transform().Find(aimName);
            *own.cam = aim != nullptr ? &aim->gameObject() : nullptr;
        }
    }

    // A missing HUD or icon leaves null references, which the later steps test, so the item works
    // without its icons.
    Transform* icons = hud != nullptr ? hud->transform().Find(items::kIconGroup) : nullptr;
    Transform* icon = icons != nullptr ? icons->Find(IconName()) : nullptr;
    own.icone = icon != nullptr ? &icon->gameObject() : nullptr;
    if (bindsMatch) PlayOnBody(own.audio1);
    Transform* none = icons != nullptr ? icons->Find(items::kNoPowerUp) : nullptr;
    own.icone2 = none != nullptr ? &none->gameObject() : nullptr;
    if (own.icone2) own.icone2->SetActive(false);
    if (own.icone) own.icone->SetActive(true);
    SetUpOwn();
    own.gest = false;
    return true;
}

template <class Side>
void PlayerItem<Side>::Spend() {
    Parts own = Own();
    // The item always sits on the body its grant found by this tag: that body's slot is freed.
    GameObject* body = GameObject::FindWithTag(Side::kBody);
    // The references in own are used below, so Destroy must leave this component usable until the
    // call ends.
    Destroy(this);
    if (PUManager* slot = PUManager::On(body)) slot->funcPU = false;
    if (own.icone) own.icone->SetActive(false);
    if (own.icone2) own.icone2->SetActive(true);
}

template <class Side>
void PlayerItem<Side>::GiveUp() {
    // SetUp gives up before it touches the HUD, so unlike Spend there are no icons to switch back.
    GameObject* body = GameObject::FindWithTag(Side::kBody);
    Destroy(this);
    if (PUManager* slot = PUManager::On(body)) slot->funcPU = false;
}

template <class Side>
float PlayerItem<Side>::Fire1() {
    Table* table = Own().inputManager.Get();
    // Without a table the axis reads 0, which PressedOnce takes as a released button.
    return table != nullptr ? table->GetAxis(names::kFire1) : 0.0f;
}

template <class Side>
bool PlayerItem<Side>::PressedOnce() {
    bool* latch = Own().alreadyShot;
    if (latch == nullptr) return false;
    // The latch turns a held button into one use: readings of pressed, pressed, 0, pressed return
    // true, false, false, true. Values in between neither fire nor reopen the latch.
    if (Fire1() == items::kPressed && !*latch) {
        *latch = true;
        return true;
    }
    if (Fire1() == 0.0f) *latch = false;
    return false;
}

template <class Side>
bool PlayerItem<Side>::OpenShot(const AudioClipRef& useSound) {
    int* charges = Own().currentAmmo;
    // An item without a charge field skips the counting, and its use goes ahead.
    if (charges != nullptr) {
        if (*charges < 0) return false;
        --*charges;
    }
    PlayOnBody(useSound);
    // Follows the decrement so that the label shows what is left: a use at 10 charges shows 9.
    ShowCount();
    return true;
}

template <class Side>
void PlayerItem<Side>::ShowCount() {
    Parts own = Own();
    if (own.count == nullptr || own.currentAmmo == nullptr) return;
    if (Text* label = own.count->Get()) label->text = std::to_string(*own.currentAmmo);
}

template <class Side>
void PlayerItem<Side>::PlayOnBody(const AudioClipRef& clip) {
    if (!clip) return;
    if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(clip);
}

// The member functions are defined in this file, so both sides are instantiated here for other
// files to link against.
template class PlayerItem<PlayerOneItemSide>;
template class PlayerItem<PlayerTwoItemSide>;
