#pragma once
// The pick-up spawner of an arena. Every timeToWait seconds of game time it places one pick-up,
// chosen at random among powerUps, at a random spawn point of Positions, until maxPowerUps are
// out. Each spawner slot remembers its live pick-up (inGame) and the index of its spawn point
// (iGPositions, -1 while the slot is free). A pick-up that a car takes removes itself, which frees
// its slot and its point; the countdown keeps falling below 0 while every slot is live, so a slot
// that frees once timeToWait has run out is refilled in the first frame it is free.
//
// The spawn point is drawn uniformly among the points no live pick-up holds. When none is free
// (fewer points than slots), or there are no templates or no points, that frame's spawn is
// skipped and tried again in the next frame; the spawner never loops on a draw. Points and
// templates that are gone (null entries) are never chosen.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class PowerUpManager : public platform::Component {
public:
    /// The pick-up templates to choose from.
    std::vector<platform::TemplateRef> powerUps;
    /// The pick-up spawn points; only their positions are used.
    std::vector<platform::Ref<platform::GameObject>> Positions;
    /// Seconds between two spawns.
    float timeToWait = 30.0f;
    /// The most pick-ups alive at once, and the number of spawner slots.
    int maxPowerUps = 3;
    /// The live pick-up of each spawner slot, or none.
    std::vector<platform::Ref<platform::GameObject>> inGame;
    /// The spawn-point index of each spawner slot; -1 for a free slot.
    std::vector<int> iGPositions;
    /// Seconds left before the next spawn may happen; may fall below 0.
    float countdown = 0.0f;

    void Start() override;
    void Update() override;

    static void Reflect(platform::Fields<PowerUpManager>& f) {
        using C = PowerUpManager;
        f.field("powerUps", &C::powerUps)
            .field("Positions", &C::Positions)
            .field("timeToWait", &C::timeToWait)
            .field("maxPowerUps", &C::maxPowerUps)
            .field("inGame", &C::inGame)
            .field("iGPositions", &C::iGPositions)
            .field("countdown", &C::countdown);
    }

private:
    /// Places a pick-up in this free slot; false when there is nothing to place or nowhere free.
    bool Spawn(std::size_t slot);
};
