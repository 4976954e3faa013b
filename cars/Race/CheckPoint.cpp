/*
 * Moves lap systems forward as colliders enter this trigger. Start looks them up once by tag;
 * OnTriggerEnter then asks a lap system whether it Expects this object before it calls Advance, so
 * a checkpoint reached out of turn changes nothing.
 */
#include "cars/Race/CheckPoint.h"

#include <string>

#include "common/Names.h"
#include "platform/core/Log.h"

using namespace platform;

CARCOMBAT_COMPONENT(CheckPoint);

void CheckPoint::Start() {
    GameObject* player = GameObject::FindWithTag(names::kPlayer);
    playerLapSystem = player != nullptr ? player->GetComponent<LapSystem>() : nullptr;

    for (Ref<LapSystem>& entry : aiLapSystem) entry = nullptr;
    std::size_t next = 0;
    for (GameObject* car : GameObject::FindGameObjectsWithTag(names::kEnemy)) {
        LapSystem* laps = car->GetComponent<LapSystem>();
        // A car without a lap system uses up no slot, so the filled entries stay together from
        // index 0.
        if (laps == nullptr) continue;
        if (next == aiLapSystem.size()) {
            LogOnce(
                LogLevel::Warning, "checkpoint-full|" + gameObject().Path(),
                Describe() + ": more race opponents than aiLapSystem holds; the rest are not counted here");
            break;
        }
        aiLapSystem[next++] = laps;
    }
}

void CheckPoint::OnTriggerEnter(Collider& other) {
    const GameObject& entering = other.gameObject();
    // The collider that enters is matched by kPlayerIgnore, while Start finds the lap system on
    // the object tagged kPlayer; counting the player needs both tags in place.
    if (entering.CompareTag(names::kPlayerIgnore)) {
        LapSystem* laps = playerLapSystem.Get();
        if (laps == nullptr || !laps->Expects(gameObject())) return;
        laps->Advance();
        LogInfo("LAP: " + std::to_string(laps->currentLap));
        LogInfo("CHECKPOINT: " + std::to_string(laps->currentCheckpoint));
    } else if (entering.CompareTag(names::kEnemy)) {
        for (const Ref<LapSystem>& entry : aiLapSystem) {
            LapSystem* laps = entry.Get();
            if (laps == nullptr || !laps->Expects(gameObject())) continue;
            laps->Advance();
            LogInfo("AI_LAP: " + std::to_string(laps->currentLap));
            LogInfo("AI_CHECKPOINT: " + std::to_string(laps->currentCheckpoint));
        }
    }
}
