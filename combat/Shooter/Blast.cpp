/*
 * Turns a thrown object into an explosion after a fuse. Start takes the launcher's assets and
 * starts Explosion, which waits and then calls Detonate to show the effect, play the sound, hurt
 * what is in reach and remove the object. Fuse, damage, targets and killer tag come from one of
 * the constant rule sets below, read through Rules(). HealthHolder finds the object that carries
 * the health a target entry names.
 */
#include "combat/Shooter/Blast.h"

#include "cars/EnemyScript/AllyHealth.h"
#include "cars/EnemyScript/EnemyHealth.h"
#include "cars/PlayerScript/Health.h"
#include "cars/PlayerScript/P2_Health.h"
#include "cars/Props/ObjectHitEffect.h"
#include "common/Names.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Physics.h"

using namespace platform;

namespace blasts {
namespace {
// Only the two players' grenades use this short fuse; the computer cars' grenades and all bombs
// take the long one.
constexpr float kGrenadeFuse = 1.0f;
constexpr float kLongFuse = 4.0f;
// Three grenade hits add up to 99 and two bomb hits to 98, so neither reaches 100.
constexpr int kGrenadeDamage = 33;
constexpr int kBombDamage = 49;

// A function-local static is built at the first call, so the list exists before a rule set takes
// it, whatever the order of static initialisation.
const std::vector<BlastTarget>& EnemyCars() {
    static const std::vector<BlastTarget> targets{
        {names::kEnemy, HitHealth::EnemyCar, HealthReach::ObjectOrParents}};
    return targets;
}
const std::vector<BlastTarget>& BlueSide() {
    // An ally's health may sit on a parent of the object hit, but a player's must be on that
    // object itself: for a child without it HealthHolder gives null.
    static const std::vector<BlastTarget> targets{
        {names::kAlly, HitHealth::AllyCar, HealthReach::ObjectOrParents},
        {names::kPlayer, HitHealth::PlayerOne, HealthReach::OwnObject},
        {names::kPlayer2, HitHealth::PlayerTwo, HealthReach::OwnObject}};
    return targets;
}
}  // namespace

// The twins' table.
const BlastRules& PlayerOneGrenade() {
    static const BlastRules rules{kGrenadeFuse, kGrenadeDamage, EnemyCars(), names::kPlayer};
    return rules;
}
const BlastRules& PlayerTwoGrenade() {
    static const BlastRules rules{kGrenadeFuse, kGrenadeDamage, EnemyCars(), names::kPlayer2};
    return rules;
}
const BlastRules& AllyGrenade() {
    // The null killer tag means that Hurt is given no player to name for this blast.
    static const BlastRules rules{kLongFuse, kGrenadeDamage, EnemyCars(), nullptr};
    return rules;
}
const BlastRules& EnemyGrenade() {
    static const BlastRules rules{kLongFuse, kGrenadeDamage, BlueSide(), nullptr};
    return rules;
}
const BlastRules& PlayerOneBomb() {
    static const BlastRules rules{kLongFuse, kBombDamage, EnemyCars(), names::kPlayer};
    return rules;
}
const BlastRules& PlayerTwoBomb() {
    static const BlastRules rules{kLongFuse, kBombDamage, EnemyCars(), names::kPlayer2};
    return rules;
}
const BlastRules& AllyBomb() {
    static const BlastRules rules{kLongFuse, kBombDamage, EnemyCars(), nullptr};
    return rules;
}
const BlastRules& EnemyBomb() {
    static const BlastRules rules{kLongFuse, kBombDamage, BlueSide(), nullptr};
    return rules;
}
}  // namespace blasts

namespace blasts {
// Gives the object that carries the health, not the one that was hit, so two colliders below the
// same enemy root lead to one holder. Null means that the object has no health of the wanted kind
// within the target's reach.
GameObject* HealthHolder(const BlastTarget& target, GameObject& object) {
    Component* health = nullptr;
    const bool parents = target.reach == HealthReach::ObjectOrParents;
    switch (target.health) {
        case HitHealth::EnemyCar:
            health =
                parents ? object.GetComponentInParent<EnemyHealth>() : object.GetComponent<EnemyHealth>();
            break;
        case HitHealth::AllyCar:
            health = parents ? object.GetComponentInParent<AllyHealth>() : object.GetComponent<AllyHealth>();
            break;
        case HitHealth::PlayerOne:
            health = parents ? object.GetComponentInParent<Health>() : object.GetComponent<Health>();
            break;
        case HitHealth::PlayerTwo:
            health = parents ? object.GetComponentInParent<P2_Health>() : object.GetComponent<P2_Health>();
            break;
        case HitHealth::Prop:
            health = parents ? object.GetComponentInParent<ObjectHitEffect>()
                             : object.GetComponent<ObjectHitEffect>();
            break;
    }
    return health != nullptr ? &health->gameObject() : nullptr;
}
}  // namespace blasts

void Blast::Start() {
    TakeLauncherAssets();
    StartCoroutine(Explosion());
}

Routine Blast::Explosion() {
    co_await Seconds(Rules().fuse);
    Detonate();
}

void Blast::Detonate() {
    const BlastRules& rules = Rules();
    // Read after the fuse, so the blast is centred where the object has come to by then, not where
    // it was thrown.
    const Vector3 centre = transform().position();
    // Without an effect template the sound and the damage still follow.
    if (explosionEffect && explosionEffect->prototype)
        Destroy(Instantiate(explosionEffect, centre, transform().rotation()), blasts::kEffectLife);
    PlaySound();
    blasts::Reach(centre, radius, rules.hostile,
                  [&rules](const BlastTarget& target, GameObject&, GameObject& holder) {
                      HitScript::Hurt(target.health, holder, rules.damage, rules.killerTag);
                  });
    Destroy(gameObject());
}

void Blast::PlayOn(GameObject* object, const AudioClipRef& clip) {
    // A missing object, clip or audio source just means silence, so callers need not test for
    // them.
    if (object == nullptr || !clip) return;
    if (auto* source = object->GetComponent<AudioSource>()) source->PlayOneShot(clip);
}
