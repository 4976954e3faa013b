/*
 * Wears scenery down through collisions, breaks it and grows it back. OnTriggerEnter picks the
 * car's controller by tag and passes its speed through TakeRam to ModifyHealth, which applies the
 * damage and calls Break. Break switches the look and the colliders off and starts Rispawna, which
 * restores them after its wait and raises respawning, the flag that lets Update do the growing.
 */
#include "cars/Props/ObjectHitEffect.h"

#include <algorithm>

#include "cars/Driving/EnemyCarControl.h"
#include "cars/Driving/P2_TevosCarController.h"
#include "cars/Driving/TevosCarController.h"
#include "cars/PlayerScript/Health.h"
#include "cars/PlayerScript/P2_Health.h"
#include "common/Names.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"

using namespace platform;

namespace {

constexpr int kFullHealth = 100;

/// The component of this type on the collider's object or above it; a missing one ends the contact.
template <class T>
T& InParents(const Collider& collider, const char* what) {
    T* found = collider.gameObject().GetComponentInParent<T>();
    if (found == nullptr)
        throw MissingReferenceError(collider.gameObject().Describe() + " has no " + what + " above it");
    return *found;
}

}  // namespace

void ObjectHitEffect::Start() {
    currentHealth = kFullHealth;
    maxHealth = kFullHealth;
    respawning = false;
    colpito = false;
    morto = false;
}

void ObjectHitEffect::OnTriggerEnter(Collider& other) {
    const std::string& tag = other.gameObject().tag();
    if (tag == names::kPlayerIgnore) {
        TakeRam(InParents<TevosCarController>(other, "player one's controller").carspeed);
        // Set after TakeRam, so a contact that breaks the prop leaves this true despite the reset
        // in Break, until Rispawna clears it.
        colpito = true;
    }
    if (tag == names::kPlayerIgnore2) {
        TakeRam(InParents<P2_TevosCarController>(other, "player two's controller").carspeed);
        colpito = true;
    }
    if (tag == names::kAlly || tag == names::kEnemy) {
        TakeRam(InParents<EnemyCarControl>(other, "computer car controller").carspeed);
        colpito = true;
    }
    if (tag == names::kPlayerIgnore) {
        Stats& health = InParents<Health>(other, "player one's health").health;
        health.SetCurrentVal(health.CurrentVal() - kPlayerScrape);
    }
    if (tag == names::kPlayerIgnore2) {
        Stats& health = InParents<P2_Health>(other, "player two's health").healthP2;
        health.SetCurrentVal(health.CurrentVal() - kPlayerScrape);
    }
}

void ObjectHitEffect::TakeRam(float speed) {
    ModifyHealth(ComputerCarHealth::RamDamage(speed, frag, currentHealth, maxHealth));
}

void ObjectHitEffect::ModifyHealth(int amount) {
    currentHealth = ComputerCarHealth::SaturatingAdd(currentHealth, amount);
    // The share is not clamped and goes out before Break runs: 30 health with an amount of -50
    // reports -0.2.
    OnHealthPctChanged.Invoke(static_cast<float>(currentHealth) / static_cast<float>(maxHealth));
    // hasExploded keeps further damage during the wait from starting a second break and a second
    // Rispawna.
    if (currentHealth <= 0 && !hasExploded) Break();
}

void ObjectHitEffect::Break() {
    morto = true;
    respawning = false;
    hasExploded = true;
    if (auto* look = GetComponentInChildren<MeshRenderer>()) look->SetEnabled(false);
    // Emptied first, so the list holds only the colliders found at this break.
    collideri.clear();
    for (Collider* collider : gameObject().GetComponentsInChildren<Collider>()) {
        collideri.emplace_back(collider);
        collider->SetEnabled(false);
    }
    if (prefabDistrutto)
        Destroy(Instantiate(prefabDistrutto, transform().position(), transform().rotation()), kDebrisLife);
    StartCoroutine(Rispawna(), "Rispawna");
    colpito = false;
}

Routine ObjectHitEffect::Rispawna() {
    co_await Seconds(kRegrowDelay);
    for (const Ref<Collider>& collider : collideri) {
        if (Collider* c = collider.Get()) c->SetEnabled(true);
    }
    if (auto* look = GetComponentInChildren<MeshRenderer>()) look->SetEnabled(true);
    currentHealth = maxHealth;
    colpito = false;
    morto = false;
    // Arms the next break, once health is back above 0.
    hasExploded = false;
    transform().SetLocalScale(Vector3(0.0f));
    respawning = true;
}

void ObjectHitEffect::Update() {
    // respawning stays true after the growth; the scale test is what ends the work.
    if (!respawning || transform().localScale().y > kGrownScale) return;
    scale = Vector3(1.0f);
    // With scalingRate 2 and a frame of 0.02 s, t is 0.04, so a scale of 0.5 becomes 0.52. The
    // clamp keeps a long frame from overshooting full scale.
    const float t = std::clamp(scalingRate * Time::deltaTime(), 0.0f, 1.0f);
    const Vector3 now = transform().localScale();
    transform().SetLocalScale(now + (scale - now) * t);
}

CARCOMBAT_COMPONENT(ObjectHitEffect);
