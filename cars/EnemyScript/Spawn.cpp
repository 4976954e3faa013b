/*
 * Answers a spawn request by creating one randomly chosen car. Update waits for spawnValue, checks
 * for templates and a position, starts the door routine, places and turns the car, and only then
 * clears the flag. Spawn and SpawnBoss differ in the list that Templates returns.
 */
#include "cars/EnemyScript/Spawn.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

using namespace platform;

void EnemySpawnPoint::Update() {
    if (!spawnValue) return;
    const auto& templates = Templates();
    if (templates.empty() || !spawnPoint) {
        // A point the scene left without cars or without a place to put them cannot deliver:
        // the request stays unanswered rather than failing the manager's round.
        LogOnce(LogLevel::Warning, "spawn-empty|" + gameObject().Path(),
                Describe() + " has no car templates or no spawn position; the request is ignored");
        // spawnValue stays true here, so the same test runs again on the next Update; LogOnce
        // keeps the warning from repeating with it.
        return;
    }
    if (chiusuraGarage) StartCoroutine(AbilitaCollisione());
    // Relies on Range leaving out its upper bound: with 3 templates the index may be 0, 1 or 2.
    const TemplateRef& chosen =
        templates[static_cast<std::size_t>(Random::Range(0, static_cast<int>(templates.size())))];
    if (!chosen || !chosen->prototype)
        throw MissingReferenceError(Describe() + ": a car template is missing");
    GameObject& car = Instantiate(chosen, spawnPoint->transform().position(),
                                  chosen->prototype->transform().localRotation());
    if (lookAtPoint) car.transform().LookAt(lookAtPoint->transform().position(), math::kUp);
    spawnValue = false;
}

Routine EnemySpawnPoint::AbilitaCollisione() {
    chiusuraGarage->SetActive(false);
    co_await Seconds(6.0f);
    chiusuraGarage->SetActive(true);
}

CARCOMBAT_COMPONENT(Spawn);
CARCOMBAT_COMPONENT(SpawnBoss);
