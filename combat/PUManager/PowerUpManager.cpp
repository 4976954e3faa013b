/*
 * Keeps an arena stocked with pick-ups, using a countdown and two slot lists that share one index.
 * Start sizes the lists; each Update clears the points of empty slots, then tries one spawn if the
 * countdown has run out. Spawn fills both lists at the chosen slot, and later Updates read them to
 * count live pick-ups.
 */
#include "combat/PUManager/PowerUpManager.h"

#include <algorithm>

#include "platform/core/Random.h"
#include "platform/core/Time.h"

using namespace platform;

void PowerUpManager::Start() {
    countdown = timeToWait;
    const std::size_t slots = static_cast<std::size_t>(std::max(maxPowerUps, 0));
    inGame.assign(slots, Ref<GameObject>());
    // These zeros do not reserve point 0: Update sets each empty slot to -1 before Spawn reads the
    // list.
    iGPositions.assign(slots, 0);
}

void PowerUpManager::Update() {
    // The slot lists are kept at maxPowerUps entries even if a scene or a script resized them.
    const std::size_t slots = static_cast<std::size_t>(std::max(maxPowerUps, 0));
    inGame.resize(slots);
    iGPositions.resize(slots, -1);

    int live = 0;
    bool anyFree = false;
    std::size_t freeSlot = 0;
    for (std::size_t i = 0; i < slots; ++i) {
        if (inGame[i]) {
            ++live;
        } else {
            // Dropping the index here lets Spawn offer that point again.
            iGPositions[i] = -1;
            freeSlot = i;  // the last free slot in index order is the one filled
            anyFree = true;
        }
    }
    // Spawn comes last so that it runs only when the time is up and a slot is free. If it fails,
    // the countdown stays at or below 0 and the next frame tries again.
    if (countdown > 0.0f || !anyFree || live >= maxPowerUps || !Spawn(freeSlot)) {
        countdown -= Time::deltaTime();
        return;
    }
    countdown = timeToWait;
}

bool PowerUpManager::Spawn(std::size_t slot) {
    std::vector<std::size_t> templates;
    for (std::size_t i = 0; i < powerUps.size(); ++i) {
        if (powerUps[i] && powerUps[i]->prototype) templates.push_back(i);
    }
    std::vector<std::size_t> points;
    for (std::size_t i = 0; i < Positions.size(); ++i) {
        const bool held =
            std::find(iGPositions.begin(), iGPositions.end(), static_cast<int>(i)) != iGPositions.end();
        if (Positions[i] && !held) points.push_back(i);
    }
    if (templates.empty() || points.empty()) return false;

    const TemplateRef& chosen =
        powerUps[templates[static_cast<std::size_t>(Random::Range(0, static_cast<int>(templates.size())))]];
    // The draw picks an entry of the filtered list, not a point directly: if points holds 1 and 4,
    // a draw of 1 gives spawn point 4.
    const std::size_t point =
        points[static_cast<std::size_t>(Random::Range(0, static_cast<int>(points.size())))];
    GameObject& pickUp = Instantiate(chosen, Positions[point]->transform().position(),
                                     chosen->prototype->transform().rotation());
    inGame[slot] = &pickUp;
    iGPositions[slot] = static_cast<int>(point);
    return true;
}

CARCOMBAT_COMPONENT(PowerUpManager);
