#include "cars/Nitro/CarBoost.h"

#include "common/Names.h"
#include "platform/render/Renderer.h"

using namespace platform;

void CarBoost::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag(names::kPlayerIgnore)) return;
    auto* car = other.GetComponentInParent<TevosCarController>();
    if (car == nullptr) return;
    StartCoroutine(Boost(car), "Boost");
}

Routine CarBoost::Boost(Ref<TevosCarController> car) {
    car->maxTorque *= multiplier;
    if (auto* look = GetComponent<MeshRenderer>()) look->SetEnabled(false);
    if (auto* trigger = GetComponent<BoxCollider>()) trigger->SetEnabled(false);
    co_await Seconds(duration);
    // A car that left the scene meanwhile has no torque to give back; the pad goes either way.
    if (TevosCarController* still = car.Get()) still->maxTorque /= multiplier;
    Destroy(gameObject());
}

CARCOMBAT_COMPONENT(CarBoost);
