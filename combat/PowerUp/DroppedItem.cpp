/*
 * Carries a dropped item from grant to launch. TakeGrant writes into the item's own fields through
 * the references in Cargo, FetchAssets fills what is still empty, and the use step launches a copy
 * of the template. The player's version waits for a press and spends its charge through OpenShot;
 * the computer car's version counts its delay and charges down itself.
 */
#include "combat/PowerUp/DroppedItem.h"

#include <functional>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

using namespace platform;

namespace {

/// Fills what the grant left empty from the first pick-up carrying tag; whether the item then
/// has its template. templateOn reads the item's own template field on a pick-up object.
bool CompleteCargo(const std::string& who, const char* tag, TemplateRef& what, AudioClipRef* audio1,
                   AudioClipRef* audio2,
                   const std::function<const TemplateRef*(const GameObject&)>& templateOn) {
    // A null sound pointer means the item has no such sound, so for a computer car only the
    // template can be lacking.
    const bool lacks = !what || (audio1 != nullptr && !*audio1) || (audio2 != nullptr && !*audio2);
    if (lacks) {
        if (GameObject* found = GameObject::FindWithTag(tag)) {
            if (!what) {
                if (const TemplateRef* onPickUp = templateOn(*found)) what = *onPickUp;
            }
            if (const DroppedPickUp* pickUp = found->GetComponent<DroppedPickUp>()) {
                if (audio1 != nullptr && !*audio1) *audio1 = pickUp->audio1;
                if (audio2 != nullptr && !*audio2) *audio2 = pickUp->audio2;
            }
        }
    }
    // Only the template decides: an item whose clips stayed empty still passes.
    if (what && what->prototype) return true;
    LogOnce(LogLevel::Warning, "assets-" + who,
            who + ": nothing to drop from its grant or a \"" + tag + "\" pick-up; the item gives up");
    return false;
}

}  // namespace

DroppedPickUp* DroppedPickUp::FirstWithTag(const char* tag) {
    GameObject* found = GameObject::FindWithTag(tag);
    return found != nullptr ? found->GetComponent<DroppedPickUp>() : nullptr;
}

// ---- the player's item ----------------------------------------------------------------------------

template <class Side>
void DroppedPlayerItem<Side>::TakeGrant(const TemplateRef& what, const AudioClipRef& grantSound,
                                        const AudioClipRef& dropSound) {
    // Cargo holds references, so assigning to this local copy changes the item's fields.
    Cargo cargo = Load();
    cargo.what = what;
    cargo.audio1 = grantSound;
    cargo.audio2 = dropSound;
}

template <class Side>
bool DroppedPlayerItem<Side>::FetchAssets() {
    Cargo cargo = Load();
    return CompleteCargo(this->TypeName(), PickUpTag(), cargo.what, &cargo.audio1, &cargo.audio2,
                         [this](const GameObject& pickUp) { return TemplateOn(pickUp); });
}

template <class Side>
void DroppedPlayerItem<Side>::UseStep() {
    if (this->PressedOnce()) Shoot();
}

template <class Side>
void DroppedPlayerItem<Side>::Shoot() {
    Cargo cargo = Load();
    // The charge is spent before the aim point is looked at, so a shot without one still costs a
    // charge.
    if (!this->OpenShot(cargo.audio2)) return;
    GameObject* aim = cargo.cam.Get();
    shots::Launch(cargo.what, aim != nullptr ? &aim->transform() : nullptr, Impulse(), CopyLife(),
                  this->TypeName(), shots::Facing::Unturned);
}

template class DroppedPlayerItem<PlayerOneItemSide>;
template class DroppedPlayerItem<PlayerTwoItemSide>;

// ---- the computer car's item ----------------------------------------------------------------------

void DroppedAIItem::TakeGrant(GameObject& holder, Transform* aim, const TemplateRef& what) {
    // Each item binds its own holder field to this entry; for BowlingPowerUpEnemyAI it is enemyAI.
    Own().allyAI = &holder;
    Cargo cargo = Load();
    cargo.cam = aim;
    cargo.what = what;
}

bool DroppedAIItem::FetchAssets() {
    return CompleteCargo(TypeName(), PickUpTag(), Load().what, nullptr, nullptr,
                         [this](const GameObject& pickUp) { return TemplateOn(pickUp); });
}

void DroppedAIItem::Update() {
    Parts own = Own();
    own.attesaCasuale -= Time::deltaTime();
    // Tested before the drop, so the drop that takes the charges from 1 to 0 is followed by Spend
    // in the next Update. Negative charges neither drop nor spend.
    if (own.currentAmmo <= 0) {
        if (own.currentAmmo == 0) Spend();
        return;
    }
    if (own.attesaCasuale < 0.0f) {
        --own.currentAmmo;
        // Attesa has to renew the delay before the next Update; with the old negative value, 3
        // charges would be gone in three consecutive frames.
        StartCoroutine(Attesa(), "Attesa");
        Cargo cargo = Load();
        shots::Launch(cargo.what, cargo.cam.Get(), 0.0f, CopyLife(), TypeName(), shots::Facing::Unturned);
    }
}
