/*
 * Turns contacts into coroutines, and both coroutines into one call of Blow, which deals the
 * damage and removes the barrel. A car's contact starts Explode behind the giaAttivato guard, a
 * projectile's starts Explode2 with no guard, so several fuses can run together and blown_ lets
 * one of them act. Blow leaves the choice of colliders to blasts::Reach and the change of health
 * to HitScript::Hurt.
 */
#include "combat/Shooter/ExplosiveBarrel.h"

#include <vector>

#include "combat/PowerUp/StellaPowerUP.h"
#include "combat/PowerUp/StellaPowerUPP2.h"
#include "combat/Shooter/Blast.h"
#include "combat/Shooter/HitScript.h"
#include "common/Names.h"
#include "platform/fx/CameraShaker.h"
#include "platform/render/Renderer.h"

using namespace platform;

namespace {

constexpr Color kArmed{0.9f, 0.2f, 0.2f, 1.0f};
constexpr const char* kEmission = "_EMISSION";
constexpr const char* kEmissionColor = "_EmissionColor";

// The one-shot shake of a player hit by an armed blast: magnitude, roughness, fade in, fade out.
constexpr float kShakeMagnitude = 4.0f;
constexpr float kShakeRoughness = 4.0f;
constexpr float kShakeFadeIn = 1.0f;
constexpr float kShakeFadeOut = 1.0f;

// Players are matched here by their body tags with the health sought upward, while the thrown
// blasts look for it on the root trigger's own object.
const std::vector<BlastTarget>& Cars() {
    static const std::vector<BlastTarget> targets{
        {names::kPlayerIgnore, HitHealth::PlayerOne, HealthReach::ObjectOrParents},
        {names::kPlayerIgnore2, HitHealth::PlayerTwo, HealthReach::ObjectOrParents},
        {names::kEnemy, HitHealth::EnemyCar, HealthReach::ObjectOrParents},
        {names::kAlly, HitHealth::AllyCar, HealthReach::ObjectOrParents}};
    return targets;
}
// Starts from a copy of Cars, so a target added there is reached by the prop-breaking blast too.
const std::vector<BlastTarget>& CarsAndProps() {
    static const std::vector<BlastTarget> targets = [] {
        std::vector<BlastTarget> all = Cars();
        all.push_back({names::kDistruttibile, HitHealth::Prop, HealthReach::ObjectOrParents});
        return all;
    }();
    return targets;
}

bool IsPlayer(HitHealth health) {
    return health == HitHealth::PlayerOne || health == HitHealth::PlayerTwo;
}

/// Whether the player's body carries that player's star item, whatever its state.
bool HoldsStar(HitHealth health, const GameObject& body) {
    // Anything but PlayerOne is taken as player two, here and in ShakeCameraOf, so callers must
    // check IsPlayer first.
    if (health == HitHealth::PlayerOne) return body.GetComponent<StellaPowerUP>() != nullptr;
    return body.GetComponent<StellaPowerUPP2>() != nullptr;
}

/// Shakes the main camera of the player hit; nothing when the scene has none.
void ShakeCameraOf(HitHealth player) {
    GameObject* camera =
        GameObject::FindWithTag(player == HitHealth::PlayerOne ? names::kMainCamera : names::kMainCameraP2);
    if (camera == nullptr) return;
    CameraShaker::On(*camera).ShakeOnce(kShakeMagnitude, kShakeRoughness, kShakeFadeIn, kShakeFadeOut);
}

}  // namespace

void ExplosiveBarrel::OnCollisionEnter(const Collision& collision) {
    const Collider* other = collision.collider.Get();
    if (other == nullptr) return;
    const std::string& tag = other->gameObject().tag();
    if (HitScript::IsCarTag(tag)) {
        // The flag is a reflected field that nothing here clears: a barrel that starts with it
        // true ignores cars, yet a projectile still sets it off.
        if (!giaAttivato) {
            StartCoroutine(Explode(), "Explode");
            giaAttivato = true;
        }
    } else if (tag == names::kProiettile) {
        // giaAttivato is not checked, so a projectile overtakes a running blink; with two
        // projectiles in one frame, two routines start and blown_ stops the second blast.
        StartCoroutine(Explode2(), "Explode2");
    }
}

Routine ExplosiveBarrel::Explode() {
    int flashes = 0;
    for (;;) {
        Material& lit = FlashingMaterial();
        lit.EnableKeyword(kEmission);
        lit.SetColor(kEmissionColor, kArmed);
        GameObject& beep = suonoAttivazione->gameObject();
        Instantiate(beep, transform().position(), transform().rotation());
        co_await Seconds(kFlashHalf);
        // The material is fetched anew after the wait instead of holding a reference across it, as
        // the lit part's material may have changed meanwhile.
        FlashingMaterial().DisableKeyword(kEmission);
        co_await Seconds(kFlashHalf);
        // The count is tested after the dark half, so the fourth flash gets its full off time too:
        // 4 x (0.28 + 0.28) = 2.24 s, and the last wait brings it to 2.34 s.
        if (++flashes >= kFlashes) break;
    }
    co_await Seconds(kLastWait);
    Blow(Blast::Armed);
}

Routine ExplosiveBarrel::Explode2() {
    co_await NextFrame();
    Blow(Blast::Immediate);
}

Material& ExplosiveBarrel::FlashingMaterial() {
    auto* look = meshBarileIlluminata->GetComponent<MeshRenderer>();
    // Both checks throw, so the callers can use the returned reference without testing it.
    if (look == nullptr) throw MissingReferenceError(Describe() + ": the lit part has no mesh renderer");
    MaterialRef slot = look->GetMaterial(Rules().flashSlot);
    if (!slot) throw MissingReferenceError(Describe() + ": the lit part has no material to flash");
    return *slot;
}

void ExplosiveBarrel::Blow(Blast kind) {
    if (blown_) return;
    // Set before any damage is dealt, so a call that came back here during the blast would do
    // nothing.
    blown_ = true;
    // Blast is the barrel's own private enum here; inside this class it hides the component class
    // of that name from Blast.h.
    const bool armed = kind == Blast::Armed;
    // Position and rotation are copied first because the big explosion is still placed with them
    // after the barrel's removal has been requested.
    const Vector3 at = transform().position();
    const Quaternion turn = transform().rotation();
    if (tinyExplosion) Destroy(Instantiate(tinyExplosion, at, turn), kFlashLife);
    const std::vector<BlastTarget>& targets =
        armed && Rules().armedBlastBreaksProps ? CarsAndProps() : Cars();
    blasts::Reach(at, radius, targets,
                  [armed](const BlastTarget& target, GameObject& reached, GameObject& holder) {
                      const bool player = IsPlayer(target.health);
                      // The star is sought on the collider's own object, though the health may sit
                      // on a parent. Returning here skips the shake as well as the damage.
                      if (armed && player && HoldsStar(target.health, reached)) return;
                      // The holder is passed, not the collider's object, because Hurt looks for a
                      // computer car's health on exactly the object it is given.
                      HitScript::Hurt(target.health, holder,
                                      target.health == HitHealth::Prop ? kPropDamage : kDamage, nullptr);
                      if (armed && player) ShakeCameraOf(target.health);
                  });
    Destroy(gameObject());
    if (prefab) Destroy(Instantiate(prefab, at, turn), kExplosionLife);
}
