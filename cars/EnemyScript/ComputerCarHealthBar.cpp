/*
 * Adds a handler to the car's health event in Awake and removes it in OnDestroy, because the
 * handler captures this bar. Each event starts a coroutine that eases the fill from its current
 * value to the new one.
 */
#include "cars/EnemyScript/ComputerCarHealthBar.h"

#include <cmath>

#include "platform/core/Math.h"
#include "platform/core/Time.h"

using namespace platform;

void ComputerCarHealthBar::Awake() {
    ComputerCarHealth* health = FindHealth();
    if (health == nullptr) return;
    health_ = health;
    listener_ = health->OnHealthPctChanged.Add([this](float pct) { HandleHealthChanged(pct); });
}

void ComputerCarHealthBar::OnDestroy() {
    if (ComputerCarHealth* health = health_.Get()) health->OnHealthPctChanged.Remove(listener_);
    health_.Reset();
}

void ComputerCarHealthBar::HandleHealthChanged(float pct) {
    if (!isActiveAndEnabled()) return;
    // 0 / 0 (a car of no maximum health at 0) shows as empty.
    StartCoroutine(ChangeToPct(std::isnan(pct) ? 0.0f : pct));
}

Routine ComputerCarHealthBar::ChangeToPct(float pct) {
    const float start = foregroundImage->fillAmount();
    float elapsed = 0.0f;
    while (elapsed < updateSpeedSeconds) {
        elapsed += Time::deltaTime();
        // From 1.0 toward 0.5 over 0.2 s, the fill at 0.05 s is 0.875.
        foregroundImage->SetFillAmount(start + (pct - start) * math::Clamp01(elapsed / updateSpeedSeconds));
        co_await NextFrame{};
    }
    // This also sets the fill when updateSpeedSeconds is 0 and the loop is skipped.
    foregroundImage->SetFillAmount(pct);
}
