/*
 * Decides what a projectile's contact does, and applies damage in Hurt, which the barrels' blasts
 * call as well. OnCollisionEnter compares the collider's tag with the table from Rules(), sends a
 * hostile match to Hurt, and lets Strike show the effect and remove the projectile. The hostile
 * tags are tried before the general car tags; that order is what tells an enemy car from a
 * friendly one.
 */
#include "combat/Shooter/HitScript.h"

#include "cars/EnemyScript/AllyHealth.h"
#include "cars/EnemyScript/EnemyHealth.h"
#include "cars/PlayerScript/Health.h"
#include "cars/PlayerScript/P2_Health.h"
#include "cars/Props/ObjectHitEffect.h"
#include "common/Names.h"

using namespace platform;

namespace hits {
const HitRules& PlayerOne() {
    static const HitRules rules{{{names::kEnemy, HitHealth::EnemyCar}}, names::kPlayer};
    return rules;
}
const HitRules& PlayerTwo() {
    static const HitRules rules{{{names::kEnemy, HitHealth::EnemyCar}}, names::kPlayer2};
    return rules;
}
const HitRules& Ally() {
    static const HitRules rules{{{names::kEnemy, HitHealth::EnemyCar}}, nullptr};
    return rules;
}
const HitRules& Enemy() {
    // Players are listed by the tags of their bodies; Hurt then looks upward from there for their
    // health.
    static const HitRules rules{{{names::kAlly, HitHealth::AllyCar},
                                 {names::kPlayerIgnore, HitHealth::PlayerOne},
                                 {names::kPlayerIgnore2, HitHealth::PlayerTwo}},
                                nullptr};
    return rules;
}
}  // namespace hits

bool HitScript::IsCarTag(const std::string& tag) {
    return tag == names::kPlayerIgnore || tag == names::kPlayerIgnore2 || tag == names::kEnemy ||
           tag == names::kAlly;
}

// Expects damage as a positive amount and does the negating itself: 20 becomes ModifyHealth(-20).
// When it returns false, no health has changed.
bool HitScript::Hurt(HitHealth health, GameObject& hitObject, int damage, const char* killerTag) {
    switch (health) {
        case HitHealth::EnemyCar: {
            auto* enemy = hitObject.GetComponent<EnemyHealth>();
            if (enemy == nullptr) return false;
            if (killerTag != nullptr) {
                // Recorded before the health drops, so that the killer is already known if this
                // hit is the fatal one. When no object has the tag, the earlier uccisore stays.
                if (GameObject* killer = GameObject::FindWithTag(killerTag)) enemy->uccisore = killer;
            }
            enemy->ModifyHealth(-damage, false);
            return true;
        }
        case HitHealth::AllyCar: {
            auto* ally = hitObject.GetComponent<AllyHealth>();
            if (ally == nullptr) return false;
            ally->ModifyHealth(-damage, false);
            return true;
        }
        case HitHealth::PlayerOne: {
            auto* player = hitObject.GetComponentInParent<Health>();
            if (player == nullptr) return false;
            // Nothing is clamped here: with 10 left and 20 damage, SetCurrentVal is given -10.
            player->health.SetCurrentVal(player->health.CurrentVal() - static_cast<float>(damage));
            return true;
        }
        case HitHealth::PlayerTwo: {
            auto* player = hitObject.GetComponentInParent<P2_Health>();
            if (player == nullptr) return false;
            player->healthP2.SetCurrentVal(player->healthP2.CurrentVal() - static_cast<float>(damage));
            return true;
        }
        case HitHealth::Prop: {
            auto* prop = hitObject.GetComponentInParent<ObjectHitEffect>();
            if (prop == nullptr) return false;
            prop->ModifyHealth(-damage);
            return true;
        }
    }
    // Each case above returns, so this is reached only by a value outside the enum.
    return false;
}

void HitScript::OnCollisionEnter(const Collision& collision) {
    if (struck_) return;
    const Collider* hit = collision.collider.Get();
    if (hit == nullptr) return;
    const std::string& tag = hit->gameObject().tag();
    const HitRules& rules = Rules();
    for (const HostileTag& hostile : rules.hostile) {
        if (tag != hostile.tag) continue;
        // The tag comes from the collider but the damage goes to the body, since a computer car's
        // health is sought on that one object without its parents. With no body transform, the
        // collider's object is used.
        Transform* body = collision.transform.Get();
        GameObject& hitObject = body != nullptr ? body->gameObject() : hit->gameObject();
        Hurt(hostile.health, hitObject, Damage(), rules.killerTag);
        Strike(collision);
        // Leaving at the first match keeps a contact to one damage and one Strike.
        return;
    }
    if (IsCarTag(tag)) return;  // a friendly car: the projectile flies on
    Strike(collision);
}

void HitScript::Strike(const Collision& collision) {
    // Stores the script's answer, not plain true: a bullet closes the guard in OnCollisionEnter,
    // while a script answering false leaves it open for the next contact.
    struck_ = HitsOnce();
    if (explosionEffect && explosionEffect->prototype) {
        // front() needs a non-empty list, so a contact without points puts the effect at the
        // projectile's own position.
        const Vector3 at =
            collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
        Destroy(Instantiate(explosionEffect, at, math::kIdentity), EffectLife());
    }
    Destroy(Projectile(), RemovalDelay());
}
