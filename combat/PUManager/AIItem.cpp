/*
 * Runs a computer car's item on fields that Own() lends by reference: Start loads them, Update
 * counts the delay down and offers the item to each driver it finds, and RunFor uses or spends it.
 */
#include "combat/PUManager/AIItem.h"

#include "cars/AI/AllyAI.h"
#include "cars/AI/EnemyAI.h"
#include "combat/PUManager/PUManager.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

using namespace platform;

namespace {
constexpr int kShortestDelay = 1;
constexpr int kLongestDelay = 9;
}  // namespace

float AIItem::DrawDelay() {
    // Range leaves out its upper bound for whole numbers, so the + 1 makes 9 reachable: Range(1,
    // 10) gives 1 to 9.
    return static_cast<float>(Random::Range(kShortestDelay, kLongestDelay + 1));
}

void AIItem::Start() {
    Parts own = Own();
    if (!FetchAssets()) {
        Spend();
        return;
    }
    if (own.ammo != nullptr) own.currentAmmo = *own.ammo;
    own.attesaCasuale = DrawDelay();
}

void AIItem::Update() {
    Parts own = Own();
    own.attesaCasuale -= Time::deltaTime();
    GameObject* holder = own.allyAI.Get();
    if (holder == nullptr) return;
    if (TestsDriver(DriverSide::Ally)) RunFor(holder->GetComponentInParent<AllyAI>());
    if (TestsDriver(DriverSide::Enemy)) RunFor(holder->GetComponentInParent<EnemyAI>());
}

void AIItem::RunFor(const CombatDriver* driver) {
    if (driver == nullptr) return;
    if (ReadyToUse(*driver)) {
        Use();
    } else if (Own().currentAmmo == 0) {
        Spend();
    }
}

void AIItem::Spend() {
    // The next line still reads this item's fields, so Destroy must leave the component usable
    // until this call ends.
    Destroy(this);
    if (PUManager* slot = PUManager::On(Own().allyAI.Get())) slot->funcPU = false;
}

Routine AIItem::Attesa() {
    Own().attesaCasuale = DrawDelay();
    co_await NextFrame{};
}
