/*
 * Keeps the lap and checkpoint count of one car. Start builds the ordered list of checkpoint
 * objects, and a checkpoint calls Expects and then Advance to move the count along. Both work on
 * checkpointA, which Update copies from checkPointArray, so they see Start's list only after the
 * first Update.
 */
#include "cars/Race/LapSystem.h"

#include <algorithm>
#include <string>

#include "common/MatchObject.h"
#include "common/Names.h"
#include "platform/core/Log.h"

using namespace platform;

CARCOMBAT_COMPONENT(LapSystem);

namespace {

/// The lap race manager's registered type name.
constexpr const char* kLapRaceManager = "RaceManagerRacer";

/// The manager's laps, read by the field's name.
int LapsOf(const Component& manager) {
    const FieldInfo* field = manager.typeInfo().FindField("LapsNumber");
    // With 0 as the total, the player's first lap already exceeds it.
    if (field == nullptr || !field->dump) return 0;
    const Value laps = field->dump(&manager, DumpContext{});
    return laps.IsNumber() ? laps.AsInt() : 0;
}

}  // namespace

void LapSystem::Start() {
    raceManager = match::Carried(kLapRaceManager);
    if (raceManager) {
        totalLaps = LapsOf(*raceManager);
    } else {
        LogWarning(Describe() + ": no lap race manager on the match object; the laps end nothing");
    }

    const std::size_t slots = checkPointArray.size();
    for (Ref<GameObject>& entry : checkPointArray) entry = nullptr;
    GameObject* container = GameObject::Find(names::kCheckPointContainer);
    if (container == nullptr) {
        LogWarning(Describe() + ": no \"" + std::string(names::kCheckPointContainer) +
                   "\"; no checkpoint counts for this car");
    } else {
        // Slot 0 is the finish line and slot 3 is "CheckPoint3". A name that is not found leaves a
        // null entry, which no checkpoint matches, so the car's count stops there.
        for (std::size_t i = 0; i < slots && i <= static_cast<std::size_t>(kCheckPoints); ++i) {
            const std::string name = i == 0 ? std::string(kFinishLine) : "CheckPoint" + std::to_string(i);
            if (Transform* child = container->transform().Find(name))
                checkPointArray[i] = &child->gameObject();
        }
    }
    startPos = transform().position();
    currentCheckpoint = 0;
    currentLap = 0;
}

void LapSystem::Update() {
    lap = currentLap;
    checkpointA = checkPointArray;
    // With three laps in total, the race ends when the player starts the fourth.
    if (gameObject().CompareTag(names::kPlayer) && lap > totalLaps && raceManager) {
        LogInfo("The RACE is OVER!");
        // On the manager: its routine destroys this car and outlives it. It runs once.
        raceManager->StartCoroutine("gameOver");
    }
}

bool LapSystem::Expects(const GameObject& checkpoint) const {
    if (currentCheckpoint < 0 || currentCheckpoint >= static_cast<int>(checkpointA.size())) return false;
    return checkpointA[static_cast<std::size_t>(currentCheckpoint)].Get() == &checkpoint;
}

void LapSystem::Advance() {
    if (currentCheckpoint + 1 < static_cast<int>(checkpointA.size())) {
        // The lap goes up on reaching the finish line, not the last checkpoint. With four entries
        // the index runs 0, 1, 2, 3, 0, and the lap rises on each step from 0 to 1.
        if (currentCheckpoint == 0) ++currentLap;
        ++currentCheckpoint;
    } else {
        currentCheckpoint = 0;
    }
}
