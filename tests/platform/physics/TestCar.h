#pragma once
// A car as the templates build it (the first player car: a 1200 kg body with its drag on four wheel
// colliders with the default wheel values) and a plain driver that turns forward / turn / handbrake
// into wheel torques, brake torques, steer angles and rear friction each physics step, the way the
// game's vehicle model does, with that car's settings. Shared by the wheel tests and the physics
// benchmark.
#include <array>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"

namespace platform::test {

struct CarLayout {
    float mass = 1200.0f;
    float drag = 0.05f;
    float angularDrag = 0.5f;
    Vector3 centerOfMass{0.0f, -0.4f, 0.1f};
    Vector3 bodySize{1.8f, 0.6f, 4.2f};
    Vector3 bodyCenter{0.0f, 0.15f, 0.0f};
    float halfTrack = 0.85f;
    float halfWheelbase = 1.35f;
    int bodyLayer = 8;
    int wheelLayer = 9;
};

class CarDriver : public Component {
public:
    // The first player car's settings.
    static constexpr float kMaxTorque = 620.0f;
    static constexpr float kMaxSteerAngle = 45.0f;
    float maxTorque = kMaxTorque;
    float MaxBrakeTorque = 2220.0f;
    float maxSteerAngle = kMaxSteerAngle;
    float topSpeed = 180.0f;
    float driftFriction = 0.35f;
    /// The player's rules (50 degrees above 50 km/h, 20 % less torque at full turn, rear stiffness 1,
    /// centre of mass tilt) or the computer car's (rear stiffness 1.5).
    bool playerRules = true;

    // Driver inputs.
    float forward = 0.0f;
    float turn = 0.0f;
    float handbrake = 0.0f;

    // What the step worked out.
    float carspeed = 0.0f;
    float wheelSpeed = 0.0f;
    std::array<WheelCollider*, 4> wheels{};  // FL, FR, RL, RR
    Rigidbody* rb = nullptr;
    Vector3 com{0.0f};

    void FixedUpdate() override {
        WheelCollider& fl = *wheels[0];
        const float steer = playerRules && carspeed > 50.0f ? 50.0f * turn : maxSteerAngle * turn;
        wheels[0]->steerAngle = steer;
        wheels[1]->steerAngle = steer;
        wheelSpeed = fl.radius * 6.0f * fl.rpm() * 60.0f / 1000.0f;
        carspeed = math::Length(rb->velocity()) * 3.6f;
        const float cut = playerRules ? 1.0f - 0.2f * std::fabs(turn) : 1.0f;
        for (WheelCollider* w : wheels)
            w->motorTorque = topSpeed > carspeed ? maxTorque * forward * cut : 0.0f;
        if (forward < 0.0f && wheelSpeed >= 0.0f && static_cast<int>(carspeed) != 0) {
            for (WheelCollider* w : wheels) w->brakeTorque = -forward * MaxBrakeTorque;
        } else {
            WheelFrictionCurve drift = wheels[3]->sidewaysFriction;
            drift.stiffness = handbrake == 0.0f ? (playerRules ? 1.0f : 1.5f) : driftFriction;
            for (int i = 2; i < 4; ++i) {
                wheels[i]->brakeTorque = MaxBrakeTorque * handbrake * 10.0f;
                wheels[i]->sidewaysFriction = drift;
            }
            wheels[0]->brakeTorque = 0.0f;
            wheels[1]->brakeTorque = 0.0f;
        }
        if (playerRules) rb->centerOfMass = Vector3(com.x, com.y + 0.1f * turn, com.z);
    }
};

struct TestCar {
    GameObject* root = nullptr;
    Rigidbody* body = nullptr;
    CarDriver* driver = nullptr;
    std::array<WheelCollider*, 4> wheels{};

    float speedKmh() const { return math::Length(body->velocity()) * 3.6f; }
    float uprightness() const { return math::Dot(root->transform().up(), math::kUp); }
};

/// A car whose wheels stand on the ground at y = groundY, its root at rest height above it.
inline TestCar MakeCar(const std::string& name, const Vector3& groundPoint, const CarLayout& layout = {},
                       float yawDegrees = 0.0f) {
    TestCar car;
    GameObject& root = GameObject::Create(name);
    root.SetLayer(layout.bodyLayer);
    // Wheel tops at the root's height; at rest a wheel hangs half its travel down, radius 0.4 above ground.
    root.transform().SetPosition(groundPoint + Vector3(0.0f, 0.4f + 0.125f, 0.0f));
    root.transform().SetRotation(math::Euler(0.0f, yawDegrees, 0.0f));
    car.root = &root;
    car.body = &root.AddComponent<Rigidbody>();
    car.body->mass = layout.mass;
    car.body->drag = layout.drag;
    car.body->angularDrag = layout.angularDrag;
    car.body->centerOfMass = layout.centerOfMass;
    GameObject& shell = GameObject::Create("Carrozzeria", &root.transform());
    shell.SetLayer(layout.bodyLayer);
    BoxCollider& box = shell.AddComponent<BoxCollider>();
    box.size = layout.bodySize;
    box.center = layout.bodyCenter;
    GameObject& holder = GameObject::Create("Wheel Collider", &root.transform());
    const char* names[4] = {"FL", "FR", "RL", "RR"};
    for (int i = 0; i < 4; ++i) {
        GameObject& w = GameObject::Create(names[i], &holder.transform());
        w.SetLayer(layout.wheelLayer);
        const float x = (i % 2 == 0) ? -layout.halfTrack : layout.halfTrack;
        const float z = i < 2 ? layout.halfWheelbase : -layout.halfWheelbase;
        w.transform().SetLocalPosition({x, 0.0f, z});
        car.wheels[static_cast<std::size_t>(i)] = &w.AddComponent<WheelCollider>();
    }
    car.driver = &root.AddComponent<CarDriver>();
    car.driver->wheels = car.wheels;
    car.driver->rb = car.body;
    car.driver->com = layout.centerOfMass;
    return car;
}

}  // namespace platform::test
