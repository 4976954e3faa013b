/*
 * Runs an oil stain's life and the spins it causes. Start schedules the removal, Update runs the
 * clock down, and OnTriggerEnter checks that clock before handing the collider to the subclass's
 * React, which starts one of the two spin coroutines. Each coroutine has two halves around a wait:
 * control off and torque on, then both put back.
 */
#include "combat/PowerUp/OilStain.h"

#include <algorithm>

#include "cars/AI/AllyAI.h"
#include "cars/AI/EnemyAI.h"
#include "cars/Driving/EnemyCarControl.h"
#include "cars/Driving/P2_TevosCarController.h"
#include "cars/Driving/TevosCarController.h"
#include "platform/core/Time.h"
#include "platform/physics/ConstantForce.h"
#include "platform/physics/Physics.h"

using namespace platform;

const Vector3 OilStain::kSpinTorque{0.0f, 5000.0f, 0.0f};

namespace {
bool MoreThanOneCarries(const char* tag) {
    return GameObject::FindGameObjectsWithTag(tag).size() > 1;
}
}  // namespace

void OilStain::Start() {
    Destroy(gameObject().root(), timeToDestruction);
}

void OilStain::Update() {
    tempo -= Time::deltaTime();
}

void OilStain::OnTriggerEnter(Collider& other) {
    // A spin begun at the limit of 3.6 ends 3.5 s later with about 0.1 s of the clock left.
    // Changing the threshold, the spin time or either 10 s field uses up that margin.
    if (tempo > kReactsAbove) React(other);
}

template <class Driver>
Routine OilStain::SpinComputerCar(Ref<Collider> other, const char* targetTag) {
    Collider* entering = other.Get();
    if (entering == nullptr) co_return;
    Ref<ConstantForce> push = entering->gameObject().GetComponentInParent<ConstantForce>();
    Ref<EnemyCarControl> control = entering->gameObject().GetComponentInParent<EnemyCarControl>();
    if (MoreThanOneCarries(targetTag)) {
        colliders = Physics::OverlapSphere(transform().position(), radius);
        const bool targetNear = std::any_of(colliders.begin(), colliders.end(), [&](const Ref<Collider>& c) {
            return c && c->gameObject().CompareTag(targetTag);
        });
        if (targetNear && control && push) {
            control->SetEnabled(false);
            push->relativeTorque = kSpinTorque;
            push->SetEnabled(true);
        }
    }
    co_await Seconds(kSpinSeconds);
    // The references date from before the wait, so they are tested again. The driver is looked up
    // on the control's own object, not above it.
    if (MoreThanOneCarries(targetTag) && control && control->GetComponent<Driver>() != nullptr) {
        control->SetEnabled(true);
        if (push) {
            push->relativeTorque = Vector3(0.0f);
            push->SetEnabled(false);
        }
    }
}

template <class Controller>
Routine OilStain::SpinPlayer(Ref<Collider> other, const char* carTag) {
    Collider* entering = other.Get();
    if (entering == nullptr) co_return;
    Ref<ConstantForce> push = entering->gameObject().GetComponentInParent<ConstantForce>();
    Ref<Controller> controller = entering->gameObject().GetComponentInParent<Controller>();
    if (GameObject::FindWithTag(carTag) != nullptr && controller && push) {
        controller->SetEnabled(false);
        push->relativeTorque = kSpinTorque;
        push->SetEnabled(true);
    }
    co_await Seconds(kSpinSeconds);
    // Controller and push are tested separately, so the loss of one does not keep the other from
    // being put back.
    if (controller) controller->SetEnabled(true);
    if (push) {
        push->relativeTorque = Vector3(0.0f);
        push->SetEnabled(false);
    }
}

// The template bodies are in this .cpp, so each driver or controller type a stain uses needs its
// instantiation here, or the link fails.
template Routine OilStain::SpinComputerCar<EnemyAI>(Ref<Collider>, const char*);
template Routine OilStain::SpinComputerCar<AllyAI>(Ref<Collider>, const char*);
template Routine OilStain::SpinPlayer<TevosCarController>(Ref<Collider>, const char*);
template Routine OilStain::SpinPlayer<P2_TevosCarController>(Ref<Collider>, const char*);
