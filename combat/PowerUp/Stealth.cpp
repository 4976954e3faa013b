/*
 * Switches the other side's computer drivers onto their loops and back. Lock and Release both call
 * Search, which rebuilds the lists of tagged objects and their drivers, and then set the same two
 * fields to opposite values. DriverOn remembers its lookups in known_, so later frames skip the
 * component search.
 */
#include "combat/PowerUp/Stealth.h"

#include <algorithm>

#include "cars/AI/AllyAI.h"
#include "cars/AI/EnemyAI.h"

using namespace platform;

namespace stealth {

void Hold::Lock(const Opponents& side, std::vector<Ref<GameObject>>& enemies) {
    Search(side, enemies);
    for (CombatDriver* driver : drivers_) {
        driver->pathF = true;
        driver->searching = false;
    }
}

void Hold::Release(const Opponents& side, std::vector<Ref<GameObject>>& enemies) {
    Search(side, enemies);
    for (CombatDriver* driver : drivers_) {
        driver->pathF = false;
        driver->searching = true;
    }
}

void Hold::Search(const Opponents& side, std::vector<Ref<GameObject>>& enemies) {
    enemies.clear();
    // These are raw pointers, so they are gathered anew in each search and used straight after it.
    drivers_.clear();
    const std::vector<GameObject*>& tagged = GameObject::ActiveWithTag(side.tag);
    // Objects that have gone since they were first met are dropped now and then, not each frame.
    if (known_.size() > 2 * tagged.size() + 8) {
        // With 5 tagged objects the limit is 2 * 5 + 8 = 18, so the clean-up first runs at 19
        // entries.
        std::erase_if(known_, [](const Known& k) { return !k.object; });
    }
    for (GameObject* object : tagged) enemies.emplace_back(object);
    for (const Ref<GameObject>& object : enemies) {
        if (GameObject* o = object.Get()) {
            if (CombatDriver* driver = DriverOn(*o, side)) drivers_.push_back(driver);
        }
    }
}

CombatDriver* Hold::DriverOn(GameObject& object, const Opponents& side) {
    for (const Known& k : known_) {
        // An object that has gone gives null here, so its old entry cannot match a live one.
        if (k.object.Get() == &object) return k.driver.Get();
    }
    CombatDriver* driver = nullptr;
    if (side.driver == Opponents::Driver::Enemy) {
        driver = object.GetComponent<EnemyAI>();
    } else {
        driver = object.GetComponent<AllyAI>();
    }
    // A null driver is stored too, so a tagged object without one is looked up only once.
    known_.push_back({&object, driver});
    return driver;
}

}  // namespace stealth
