#pragma once
// The floor a car's physics is measured against: the same cars as Bullet's own btRaycastVehicle
// (the templates' mass, drag, body box, centre of mass, wheel layout, suspension, drive force per
// wheel and steer) in a bare Bullet world on a flat ground, each driving its own gentle circle at
// 60 km/h. The physics benchmark and the match benchmark both read it.
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/WheelCollider.h"
#include "tests/platform/physics/TestCar.h"

namespace bench {

using platform::Vector3;

inline constexpr float kStep = 0.02f;
inline constexpr float kSpacing = 100.0f;  // each car drives its own circle, well clear of the others
inline constexpr float kTopSpeedKmh = 60.0f;

inline Vector3 GridPoint(int i) {
    const int side = 6;
    return Vector3(static_cast<float>(i % side) * kSpacing - 300.0f, 0.0f,
                   static_cast<float>(i / side) * kSpacing - 300.0f);
}

/// A tenth of full lock to the right (4.5 degrees): a circle of about 34 m that both kinds of car
/// hold at 60 km/h within their grip, for as long as the benchmark runs.
inline constexpr float kTurn = 0.1f;

/// Bullet's linear damping d scales a velocity by (1 - d)^dt each step, ours by 1 / (1 + drag dt):
/// the d that takes the same off in a step of kStep.
inline float BulletDamping(float drag) {
    return 1.0f - std::pow(1.0f / (1.0f + drag * kStep), 1.0f / kStep);
}

/// The same cars as Bullet's btRaycastVehicle in a bare Bullet world.
class BulletArena {
public:
    explicit BulletArena(int count) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        groundShape_ = std::make_unique<btBoxShape>(btVector3(500, 0.5f, 500));
        ground_ = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(0, nullptr, groundShape_.get()));
        ground_->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        world_.addRigidBody(ground_.get());
        const platform::test::CarLayout layout;
        boxShape_ = std::make_unique<btBoxShape>(
            btVector3(layout.bodySize.x, layout.bodySize.y, layout.bodySize.z) * 0.5f);
        // Bullet's body frame is the centre of mass: the box sits offset inside the compound.
        chassisShape_ = std::make_unique<btCompoundShape>();
        const btVector3 com(layout.centerOfMass.x, layout.centerOfMass.y, layout.centerOfMass.z);
        const btVector3 boxCentre(layout.bodyCenter.x, layout.bodyCenter.y, layout.bodyCenter.z);
        chassisShape_->addChildShape(btTransform(btQuaternion::getIdentity(), boxCentre - com),
                                     boxShape_.get());
        btVector3 inertia(0, 0, 0);
        chassisShape_->calculateLocalInertia(layout.mass, inertia);
        raycaster_ = std::make_unique<btDefaultVehicleRaycaster>(&world_);
        btRaycastVehicle::btVehicleTuning tuning;
        // Bullet's suspension figures are per kilogram of the whole chassis: its spring force is
        // stiffness x compression x chassis mass, on each wheel.
        const platform::WheelCollider reference;
        tuning.m_suspensionStiffness = reference.suspensionSpring.spring / layout.mass;
        tuning.m_suspensionDamping = reference.suspensionSpring.damper / layout.mass;
        tuning.m_suspensionCompression = reference.suspensionSpring.damper / layout.mass;
        tuning.m_maxSuspensionTravelCm = reference.suspensionDistance * 100.0f;
        tuning.m_frictionSlip = 1.5f;
        tuning.m_maxSuspensionForce = 60000.0f;
        drive_ = platform::test::CarDriver::kMaxTorque / reference.radius;
        for (int i = 0; i < count; ++i) {
            Car car;
            const Vector3 p = GridPoint(i);
            const btVector3 origin(p.x, p.y + 0.525f, p.z);
            car.body = std::make_unique<btRigidBody>(
                btRigidBody::btRigidBodyConstructionInfo(layout.mass, nullptr, chassisShape_.get(), inertia));
            car.body->setWorldTransform(btTransform(btQuaternion::getIdentity(), origin + com));
            car.body->setActivationState(DISABLE_DEACTIVATION);
            car.body->setDamping(BulletDamping(layout.drag), BulletDamping(layout.angularDrag));
            world_.addRigidBody(car.body.get());
            car.vehicle = std::make_unique<btRaycastVehicle>(tuning, car.body.get(), raycaster_.get());
            car.vehicle->setCoordinateSystem(0, 1, 2);
            for (int w = 0; w < 4; ++w) {
                const float x = (w % 2 == 0) ? -layout.halfTrack : layout.halfTrack;
                const float z = w < 2 ? layout.halfWheelbase : -layout.halfWheelbase;
                car.vehicle->addWheel(btVector3(x, 0, z) - com, btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                      reference.suspensionDistance, reference.radius, tuning, w < 2);
            }
            world_.addAction(car.vehicle.get());
            cars_.push_back(std::move(car));
        }
        for (int i = 0; i < 50; ++i) Step();
    }
    ~BulletArena() {
        for (auto& car : cars_) {
            world_.removeAction(car.vehicle.get());
            world_.removeRigidBody(car.body.get());
        }
        world_.removeRigidBody(ground_.get());
    }
    void Step() {
        for (std::size_t i = 0; i < cars_.size(); ++i) {
            btRaycastVehicle& v = *cars_[i].vehicle;
            const float steer = kTurn * platform::test::CarDriver::kMaxSteerAngle * 3.14159265f / 180.0f;
            const bool belowTop = cars_[i].body->getLinearVelocity().length() * 3.6f < kTopSpeedKmh;
            for (int w = 0; w < 4; ++w) v.applyEngineForce(belowTop ? drive_ : 0.0f, w);
            v.setSteeringValue(-steer, 0);  // Bullet's positive steering turns left here
            v.setSteeringValue(-steer, 1);
        }
        world_.stepSimulation(kStep, 0, kStep);
        ++steps_;
    }
    double MeanSpeedKmh() const {
        double total = 0.0;
        for (const auto& car : cars_) total += car.body->getLinearVelocity().length() * 3.6;
        return total / static_cast<double>(cars_.size());
    }

private:
    struct Car {
        std::unique_ptr<btRigidBody> body;
        std::unique_ptr<btRaycastVehicle> vehicle;
    };
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    std::unique_ptr<btCollisionShape> groundShape_;
    std::unique_ptr<btRigidBody> ground_;
    std::unique_ptr<btBoxShape> boxShape_;
    std::unique_ptr<btCompoundShape> chassisShape_;
    std::unique_ptr<btVehicleRaycaster> raycaster_;
    std::vector<Car> cars_;
    float drive_ = 0.0f;
    int steps_ = 0;
};

}  // namespace bench
