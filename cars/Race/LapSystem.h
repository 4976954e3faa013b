#pragma once
// A racing car's lap and checkpoint counters, on player one's car and on every race opponent. The
// course is a finish line and nine checkpoints below "CheckPoint Container"; the checkpoints
// advance the counters of the cars that reach them in order (CheckPoint). On player one's car the
// lap system ends the race once its laps exceed the lap race manager's `LapsNumber`.
//
// - The race starts at lap 0 with checkpoint 0 (the finish line) expected; the first crossing of
//   the finish line in order makes lap 1, so the race ends at the crossing that makes
//   LapsNumber + 1. Checkpoints reached out of order change nothing.
// - The start-up fills at most the scene's array (ten entries); a missing checkpoint leaves a null
//   entry, and a null never matches. Until the first frame has copied the array into
//   `checkpointA`, no checkpoint is expected.
// - The lap race manager is found by its registered type on the match object; its `LapsNumber` is
//   read by name and its end routine started by name ("gameOver"), so that the routine runs on the
//   manager, which outlives this car.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

class LapSystem : public platform::Component {
public:
    /// The course's checkpoints in order, the finish line first; the scene sizes it.
    std::vector<platform::Ref<platform::GameObject>> checkPointArray;
    /// The array the checkpoints test against; refreshed from checkPointArray every frame.
    std::vector<platform::Ref<platform::GameObject>> checkpointA;
    /// Index of the only checkpoint that counts next.
    int currentCheckpoint = 0;
    int currentLap = 0;
    platform::Vector3 startPos{0.0f};
    /// currentLap, refreshed every frame.
    int lap = 0;
    /// The race's laps: the lap race manager's LapsNumber.
    int totalLaps = 0;
    /// The lap race manager on the match object.
    platform::Ref<platform::Component> raceManager;

    void Start() override;
    void Update() override;

    /// Whether this checkpoint is the one that counts next.
    bool Expects(const platform::GameObject& checkpoint) const;
    /// The advance rule: the expected checkpoint moves on, and a lap is counted when it was the
    /// finish line; after the last checkpoint the finish line is expected again, without a lap.
    void Advance();

    /// The children of "CheckPoint Container" in course order.
    static constexpr const char* kFinishLine = "Traguardo";
    static constexpr int kCheckPoints = 9;

    static void Reflect(platform::Fields<LapSystem>& f) {
        using C = LapSystem;
        f.field("checkPointArray", &C::checkPointArray)
            .field("checkpointA", &C::checkpointA)
            .field("currentCheckpoint", &C::currentCheckpoint)
            .field("currentLap", &C::currentLap)
            .field("startPos", &C::startPos)
            .field("lap", &C::lap)
            .field("totalLaps", &C::totalLaps)
            .field("raceManager", &C::raceManager);
    }
};
