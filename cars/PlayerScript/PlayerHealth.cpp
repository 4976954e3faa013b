/*
 * Binds a player's health to its HUD bar at start-up and turns collisions into health changes.
 * Start and OnCollisionEnter reach the twin's own fields through Parts and its tags and costs
 * through RamRules, so the shared code names neither player. Each hit that counts ends in
 * SetCurrentVal, which clamps and redraws; nothing here acts on health reaching zero.
 */
#include "cars/PlayerScript/PlayerHealth.h"

#include <algorithm>
#include <cmath>

#include "cars/Driving/EnemyCarControl.h"
#include "common/Names.h"
#include "platform/core/Log.h"

using namespace platform;

namespace {

/// What a wall ("NotWalkable") costs per hit.
constexpr float kWallHit = 1.5f;
/// The int range as floats: a quotient outside it counts as unbounded.
constexpr float kIntMin = -2147483648.0f;
constexpr float kIntMax = 2147483648.0f;

}  // namespace

void PlayerHealth::Start() {
    FieldRefs f = Parts();
    f.kill = 0;
    f.dead = 0;
    // Cleared first, so a failed lookup leaves no bar instead of an earlier one.
    f.value.bar = nullptr;
    const char* hudName = RamRules().hud;
    if (GameObject* hud = GameObject::Find(hudName)) {
        if (Transform* mask = hud->transform().Find("Mask"))
            f.value.bar = mask->gameObject().GetComponent<BarScript>();
    }
    if (!f.value.bar) {
        LogOnce(LogLevel::Warning, std::string("health-no-bar|") + hudName,
                Describe() + ": no BarScript on \"" + hudName + "\"/\"Mask\"; the health is not shown");
    }
    f.value.Initialize();
}

// Speed 60 with frag 10 gives 60 / -15 = -4. With frag 0 the quotient is infinite, so a car at 100
// of 100 gets -(100 + 100) = -200, which the caller's clamped write turns into 0.
float PlayerHealth::EnemyRamChange(float speed, int frag, const Stats& value) {
    const float change = speed / (static_cast<float>(frag) * -1.5f);
    if (std::isfinite(change) && change > kIntMin && change < kIntMax) return change;
    // Written as a negation so that a NaN speed, which fails the comparison, also costs nothing.
    if (!(speed > 0.0f)) return 0.0f;
    // Unbounded at speed: at least everything the car has, within the int range.
    const float fatal = -(std::max(value.currentVal, 0.0f) + std::max(value.maxVal, 0.0f));
    return std::max(fatal, kIntMin);
}

PlayerHealth* PlayerHealth::OfCar(GameObject* car) {
    return car != nullptr ? car->GetComponent<PlayerHealth>() : nullptr;
}

void PlayerHealth::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject.Get();
    if (other == nullptr) return;
    const Rules& rules = RamRules();
    FieldRefs f = Parts();
    const std::string& tag = other->tag();
    if (tag == names::kEnemy) {
        if (rules.enemyRamNeedsActiveOther && !other->activeInHierarchy()) return;
        const auto* rammer = other->GetComponentInParent<EnemyCarControl>();
        if (rammer == nullptr) return;
        f.value.SetCurrentVal(f.value.CurrentVal() + EnemyRamChange(rammer->carspeed, f.frag, f.value));
    } else if (tag == names::kNotWalkable) {
        f.value.SetCurrentVal(f.value.CurrentVal() - kWallHit);
    } else if (tag == rules.otherPlayerBody) {
        f.value.SetCurrentVal(f.value.CurrentVal() - rules.otherPlayerTouch);
    }
}
