#pragma once
// What every thrown blast shares (the grenades' GrenadeExplosion twins and the giant bombs'
// GiantBombExplosion twins): one design whose differences are the table of the twins below.
//
// When the thrown object first starts, a player's blast takes its launcher's assets when that
// launcher is still on the thrower's body, and the fuse starts: one routine, Explosion, that
// waits the fuse in game time (a pause holds it; if the object is destroyed or deactivated first,
// the routine ends with it and nothing explodes). Then, in one frame: the blast effect appears at
// the object's position and rotation for 1 s, a player's blast plays its sound on the thrower's
// body, and every collider overlapping a sphere of `radius` - all layers, triggers included,
// through walls - counts by itself, in the order the query returns them: a hostile tag with the
// health it expects takes the damage (a player's blast on "Enemy" first records that player's car
// as the killer), anything else is skipped. Last the thrown object is destroyed.
//
// Where each blast looks for the health: computer cars ("Enemy", "Ally") on the collider's object
// or above it; players ("Player", "Player2") only on the collider's own object, the small trigger
// on the player car's root. So a car with two hostile colliders inside the radius takes the damage
// twice.
#include <vector>

#include "combat/Shooter/HitScript.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/physics/Physics.h"

/// Where a blast looks for the health of a collider it reaches.
enum class HealthReach { ObjectOrParents, OwnObject };

struct BlastTarget {
    const char* tag;
    HitHealth health;
    HealthReach reach;
};

/// One row of the twins' table.
struct BlastRules {
    /// Seconds of game time from the start to the blast.
    float fuse;
    /// Health points each hostile collider takes.
    int damage;
    std::vector<BlastTarget> hostile;
    /// The tag of the car credited with a kill; null: no credit.
    const char* killerTag;
};

namespace blasts {
/// Seconds of game time a blast effect lasts.
inline constexpr float kEffectLife = 1.0f;
/// The radius of the players' and the giant bombs' blasts; the computer cars' grenades reach 5.
inline constexpr float kRadius = 10.0f;
inline constexpr float kSmallRadius = 5.0f;

/// The object that carries the health this target expects for a collider's object, or null.
platform::GameObject* HealthHolder(const BlastTarget& target, platform::GameObject& object);

/// Every collider overlapping the sphere - all layers, triggers included, through walls - counts
/// by itself, in the order the query returns them: for a target whose tag it carries and whose
/// health it holds, hit(target, the collider's object, the health's object) is called; anything
/// else is skipped.
template <class Hit>
void Reach(const platform::Vector3& centre, float radius, const std::vector<BlastTarget>& targets,
           Hit&& hit) {
    for (const platform::Ref<platform::Collider>& found : platform::Physics::OverlapSphere(centre, radius)) {
        platform::Collider* collider = found.Get();
        if (collider == nullptr) continue;
        platform::GameObject& object = collider->gameObject();
        for (const BlastTarget& target : targets) {
            if (object.tag() != target.tag) continue;
            if (platform::GameObject* holder = HealthHolder(target, object)) hit(target, object, *holder);
        }
    }
}

const BlastRules& PlayerOneGrenade();
const BlastRules& PlayerTwoGrenade();
const BlastRules& AllyGrenade();
const BlastRules& EnemyGrenade();
const BlastRules& PlayerOneBomb();
const BlastRules& PlayerTwoBomb();
const BlastRules& AllyBomb();
const BlastRules& EnemyBomb();
}  // namespace blasts

class Blast : public platform::Component {
public:
    /// The blast effect.
    platform::TemplateRef explosionEffect;
    /// The blast radius.
    float radius = blasts::kRadius;

    void Start() override;

    /// The fuse: waits, then the blast.
    platform::Routine Explosion();

protected:
    virtual const BlastRules& Rules() const = 0;
    /// At the start: a player's blast takes its launcher's assets, when the launcher is there.
    virtual void TakeLauncherAssets() {}
    /// At the blast: a player's blast plays its sound on the thrower's body.
    virtual void PlaySound() {}

    /// Plays a clip once on the sound source of this object, when it is there and has one.
    static void PlayOn(platform::GameObject* object, const platform::AudioClipRef& clip);

private:
    void Detonate();
};
