#pragma once
// What every projectile's hit script shares (the four bullets' ProjectileImpact twins and the
// four rockets' RocketCollision twins). On a contact of the projectile with any collider, by the
// tag of the collider that was hit:
// - a tag hostile to this projectile (its table below): the damage goes to the health component
//   of the object of the body that was hit (player health: on it or above it); a player's
//   projectile that hits "Enemy" first records that player's car as the killer. Then the hit
//   effect appears at the first contact point, unrotated, for its life, and the projectile goes
//   (at once, or after the script's removal delay);
// - one of the car tags ("PlayerIgnore", "PlayerIgnore2", "Enemy", "Ally") that is not hostile
//   to it: nothing at all, the projectile flies on (as far as the contact lets it);
// - any other tag (walls, ground, props): the hit effect, the projectile goes, no damage.
// A hostile hit on a car that lacks the health component for that tag still shows the effect and
// removes the projectile. A bullet hits once: further contacts in the same step, before its
// removal takes effect, do nothing. A rocket lives on for its removal delay after a hit, and every
// new contact in that time is handled again.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

/// Which health a hostile hit changes: a car's, or a destructible prop's (blasts only).
enum class HitHealth { EnemyCar, AllyCar, PlayerOne, PlayerTwo, Prop };

struct HostileTag {
    const char* tag;
    HitHealth health;
};

/// The hostile tags of one hit script and whose kill a hit on an enemy car is.
struct HitRules {
    std::vector<HostileTag> hostile;
    /// The tag of the car credited with the kill; null: no credit.
    const char* killerTag;
};

/// The four sides' hostile tags and kill credit, shared by the bullets and the rockets.
namespace hits {
/// Player one's projectiles: "Enemy", credited to the car tagged "Player".
const HitRules& PlayerOne();
/// Player two's: "Enemy", credited to the car tagged "Player2".
const HitRules& PlayerTwo();
/// An ally car's: "Enemy", no credit.
const HitRules& Ally();
/// An enemy car's: "Ally" and both players' bodies, no credit.
const HitRules& Enemy();
}  // namespace hits

class HitScript : public platform::Component {
public:
    /// The hit effect created where the projectile strikes.
    platform::TemplateRef explosionEffect;

    void OnCollisionEnter(const platform::Collision& collision) override;

    /// Health points a bullet takes.
    static constexpr int kBulletDamage = 20;
    /// Seconds of game time a bullet's hit effect lasts.
    static constexpr float kSparkLife = 0.1f;

    /// Whether a tag is one of the four car tags.
    static bool IsCarTag(const std::string& tag);
    /// Takes damage from the health of this kind on the hit object (player and prop health: on it
    /// or above it), crediting the car found by killerTag (when given and present) for a hit on an
    /// enemy car; false when the object has no such health.
    static bool Hurt(HitHealth health, platform::GameObject& hitObject, int damage, const char* killerTag);

protected:
    virtual const HitRules& Rules() const = 0;
    virtual int Damage() const { return kBulletDamage; }
    virtual float EffectLife() const { return kSparkLife; }
    /// Seconds of game time between a hit and the projectile's removal.
    virtual float RemovalDelay() const { return 0.0f; }
    /// Whether only the first hit counts (bullets); false: every contact is handled.
    virtual bool HitsOnce() const { return true; }
    /// The object a hit removes: the projectile itself, unless the script names another.
    virtual platform::GameObject* Projectile() { return &gameObject(); }

private:
    void Strike(const platform::Collision& collision);
    bool struck_ = false;
};
