/*
 * Switches cars off for an EMP and back on at its end. OpposingCars caches the driver and vehicle
 * model of each tagged car, and Stall renews that cache when the scene version moves, while Free
 * always searches first. PlayerStall caches the parts of one player car through Bind, which both
 * Apply and Release call before they touch them.
 */
#include "combat/PowerUp/EmpStall.h"

#include "cars/AI/AllyAI.h"
#include "cars/AI/EnemyAI.h"
#include "platform/core/World.h"

using namespace platform;

namespace emp {

namespace {
/// The name under which the brake light's hazard routine runs.
constexpr const char* kHazard = "Hazard";

// Either kind comes back as the shared CombatDriver, so callers switch both alike; null when the
// object lacks that driver.
CombatDriver* DriverOn(GameObject& object, Driver driver) {
    if (driver == Driver::Enemy) return object.GetComponent<EnemyAI>();
    return object.GetComponent<AllyAI>();
}
}  // namespace

// Rebuilds both lists. An object without the driver stays in found but gets no entry in cars_:
// three tagged objects with two drivers give 3 and 2. The control of an entry may be null.
void OpposingCars::Search(const char* tag, Driver driver, std::vector<Ref<GameObject>>& found) {
    found.clear();
    cars_.clear();
    for (GameObject* object : GameObject::ActiveWithTag(tag)) found.emplace_back(object);
    for (const Ref<GameObject>& object : found) {
        if (CombatDriver* d = DriverOn(*object, driver))
            cars_.push_back({d, object->GetComponent<EnemyCarControl>()});
    }
}

void OpposingCars::Stall(const char* tag, Driver driver, std::vector<Ref<GameObject>>& found) {
    World& world = World::Current();
    // Just the lookup is skipped when nothing changed; the switching below runs in every step, so
    // a driver that other code switched on goes off again.
    if (!searched_ || world.sceneVersion() != searchedAt_) Search(tag, driver, found);
    for (const Car& car : cars_) {
        // The cache holds references, not owners, so a car may be gone by now; Get is tested for
        // null each time.
        if (CombatDriver* d = car.driver.Get()) d->SetEnabled(false);
        if (EnemyCarControl* control = car.control.Get()) control->SetEnabled(false);
    }
    // Switching them off changed the scene's make-up: that is the state the next step compares to.
    searchedAt_ = world.sceneVersion();
    searched_ = true;
}

void OpposingCars::Free(const char* tag, Driver driver, std::vector<Ref<GameObject>>& found) {
    Search(tag, driver, found);
    for (const Car& car : cars_) {
        if (CombatDriver* d = car.driver.Get()) d->SetEnabled(true);
        if (EnemyCarControl* control = car.control.Get()) control->SetEnabled(true);
    }
    // Makes the next Stall search whatever the scene version is, since the recorded one predates
    // the switching on above.
    searched_ = false;
}

template <class Controller, class Engine, class Light>
void PlayerStall<Controller, Engine, Light>::Bind(GameObject& car) {
    // Repeated steps on the same car reuse the parts found the first time; another car replaces
    // all three.
    if (bound_.Get() == &car) return;
    bound_ = &car;
    controller_ = car.GetComponent<Controller>();
    engine_ = car.GetComponent<Engine>();
    light_ = car.GetComponent<Light>();
}

template <class Controller, class Engine, class Light>
void PlayerStall<Controller, Engine, Light>::Apply(const char* carTag, Ref<GameObject>& car) {
    GameObject* found = GameObject::FindWithTag(carTag);
    // With no car under the tag, the one remembered earlier stays in car, and Release still
    // restores it.
    if (found == nullptr) return;
    car = found;
    Bind(*found);
    if (Controller* c = controller_.Get()) c->SetEnabled(false);
    if (Engine* e = engine_.Get()) e->SetEnabled(false);
    if (Light* l = light_.Get()) l->StartCoroutine(kHazard);
}

template <class Controller, class Engine, class Light>
void PlayerStall<Controller, Engine, Light>::Release(const Ref<GameObject>& car) {
    // Goes by the remembered car instead of the tag, so a car that has since lost the tag is
    // restored too.
    GameObject* remembered = car.Get();
    if (remembered == nullptr) return;
    Bind(*remembered);
    if (Controller* c = controller_.Get()) c->SetEnabled(true);
    if (Engine* e = engine_.Get()) e->SetEnabled(true);
    if (Light* l = light_.Get()) l->StopCoroutine(kHazard);
}

template class PlayerStall<TevosCarController, EngineSound, BrakeLight>;
template class PlayerStall<P2_TevosCarController, P2_EngineSound, P2_BrakeLight>;

}  // namespace emp
