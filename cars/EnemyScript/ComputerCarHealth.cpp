/*
 * Applies health changes to a computer car and carries out what follows from them. A ram passes
 * through RamDamage into ModifyHealth, which stores the saturated sum, raises the percentage event
 * and only then decides whether the car stays, is switched off or is destroyed.
 */
#include "cars/EnemyScript/ComputerCarHealth.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

using namespace platform;

int HealthPctEvent::Add(Handler handler) {
    const int id = nextId_++;
    handlers_.push_back({id, std::move(handler)});
    return id;
}

void HealthPctEvent::Remove(int id) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
}

void HealthPctEvent::Invoke(float pct) const {
    // A handler may remove itself or another (a bar destroyed with its car): call a snapshot and
    // skip the ones gone meanwhile.
    const std::vector<Entry> snapshot = handlers_;
    for (const Entry& e : snapshot) {
        const bool stillThere =
            std::any_of(handlers_.begin(), handlers_.end(), [&](const Entry& h) { return h.id == e.id; });
        if (stillThere) e.handler(pct);
    }
}

int ComputerCarHealth::SaturatingAdd(int a, int b) {
    // The sum is taken in 64 bits because overflow of a signed int is undefined in C++.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
}

int ComputerCarHealth::RamDamage(float speed, float frag, int currentHealth, int maxHealth) {
    const float damage = -speed / frag;
    // Converting a float outside the int range is undefined, so infinite, NaN and huge quotients
    // skip the cast. Speed 90 with frag 4 gives -22.5, a loss of 22.
    if (std::isfinite(damage) && damage > -2147483648.0f && damage < 2147483648.0f) {
        return static_cast<int>(damage);  // truncation toward zero
    }
    // The negated test also catches a NaN speed, which a plain speed <= 0 would let through.
    if (!(speed > 0.0f)) return 0;
    // Unbounded at speed: at least everything the car has, within the int range.
    const std::int64_t fatal =
        -(static_cast<std::int64_t>(std::max(currentHealth, 0)) + std::max(maxHealth, 0));
    // Health 80 with a maximum of 100 gives -180, which leaves the car at -100.
    return static_cast<int>(std::max<std::int64_t>(fatal, INT_MIN));
}

void ComputerCarHealth::ModifyHealth(int amount, bool caduto) {
    currentHealth = SaturatingAdd(currentHealth, amount);
    // Listeners hear of the change before the car is switched off. The value is not clamped: -20
    // of 100 is sent as -0.2.
    OnHealthPctChanged.Invoke(static_cast<float>(currentHealth) / static_cast<float>(maxHealth));
    GameObject& car = gameObject();
    if (currentHealth > 0) {
        // A fall takes the car out even when it has health left.
        if (caduto) car.SetActive(false);
        return;
    }
    if (caduto) {
        car.SetActive(false);
    } else if (DriverSaysDeathMatch()) {
        CreditKnockOut();
        Leave(explosion, kExplosionLife);
        car.SetActive(false);  // the deathmatch manager brings it back
        Leave(prefab, kWreckLife);
    } else if (!hasExploded) {
        Leave(explosion, kExplosionLife);
        hasExploded = true;
        Destroy(car);
        Leave(prefab, kWreckLife);
    }
}

void ComputerCarHealth::TakeRam(float speed) {
    ModifyHealth(RamDamage(speed, frag, currentHealth, maxHealth), false);
}

void ComputerCarHealth::Leave(const TemplateRef& what, float life) {
    if (!what) return;
    Destroy(Instantiate(what, transform().position(), transform().rotation()), life);
}
