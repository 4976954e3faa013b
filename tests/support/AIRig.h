#pragma once
// Small worlds for the combat-driver tests, built in code: flat ground, walls, a few waypoints and
// one or two computer cars. A "bare" car is a car root with its vehicle model switched off and no
// rigid body: it stays exactly where a test puts it, and its measured speed is whatever the test
// writes, so one driver step can be checked input by input.
#include <string>
#include <type_traits>
#include <vector>

#include "cars/AI/AllyAI.h"
#include "cars/AI/EnemyAI.h"
#include "common/Names.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/data/Content.h"
#include "platform/physics/Physics.h"

namespace aitest {

/// The layer table of the game's content (Vehicle, Waypoint, ...).
inline void LoadLayers() {
    platform::Content::SetRoot(std::string(CARCOMBAT_SOURCE_DIR) + "/content");
    platform::Content::LoadTables();
}

inline platform::LayerMask ObstacleMask() {
    return platform::Layers::GetMask({"Default", "Vehicle"});
}
inline platform::LayerMask WaypointMask() {
    return platform::Layers::GetMask({"Waypoint"});
}

/// A static box on the Default layer; y covers 0 .. 2 unless a size says otherwise.
inline platform::GameObject& Box(const platform::Vector3& centre, const platform::Vector3& size,
                                 const std::string& name = "Wall") {
    platform::GameObject& box = platform::GameObject::Create(name);
    box.transform().SetPosition(centre);
    box.AddComponent<platform::BoxCollider>().size = size;
    platform::Physics::SyncTransforms();  // a shape set after joining counts from the next step
    return box;
}
/// A wall of height 2 standing on y = 0, seen from above as a rectangle centred at (x, z).
inline platform::GameObject& Wall(float x, float z, float sizeX, float sizeZ) {
    return Box({x, 1.0f, z}, {sizeX, 2.0f, sizeZ});
}
/// Flat ground, its top at y = 0.
inline platform::GameObject& Ground() {
    return Box({0.0f, -0.5f, 0.0f}, {400.0f, 1.0f, 400.0f}, "Terreno");
}

/// "Path" with one waypoint per point, in order: "WP00", "WP01", ..., each a sphere trigger of
/// radius 1 tagged "Waypoint" on the layer "Waypoint".
inline platform::GameObject& Loop(const std::vector<platform::Vector3>& points) {
    using namespace platform;
    GameObject& loop = GameObject::Create(names::kPath);
    for (std::size_t i = 0; i < points.size(); ++i) {
        std::string name = "WP" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        GameObject& w = GameObject::Create(name, &loop.transform());
        w.SetTag(names::kWaypoint);
        w.SetLayer(Layers::NameToLayer("Waypoint"));
        w.transform().SetPosition(points[i]);
        auto& sphere = w.AddComponent<SphereCollider>();
        sphere.isTrigger = true;
        sphere.radius = 1.0f;
    }
    Physics::SyncTransforms();
    return loop;
}

/// The values the computer car templates give their drivers, but for the sensor points: these
/// tests' cars cast their rays from 2.2 m ahead, 0.5 m up and 0.9 m aside (outside the body, so the
/// walls of the sensor tests are placed by those points), where the templates cast them from inside
/// the body at its middle height (AIContentTest checks those against parked cars).
inline void TemplateValues(CombatDriver& d) {
    d.layersCollisionePath = WaypointMask();
    d.layersCollisioneNemici = ObstacleMask();
    d.layersCollisioneOstacoli = ObstacleMask();
    d.lateralLength = 2;
    d.frontSensorPosition = {0.0f, 0.5f, 2.2f};
    d.frontSideSensorPosition = 0.9f;
    d.revTime = 1.0f;
    d.brakeDist = 10.0f;
    d.pathDist = 3.0f;
    d.pathMaxSpeed = 30.0f;
    d.NoMoveTime = 5.0f;
    d.NoMoveSensibility = 0.5f;
}

/// A car root tagged `tag` at position, turned by yaw degrees, with its body "Carrozzeria" (same
/// tag, layer Vehicle, the template's box), a constant force (off), the vehicle model (off,
/// topSpeed 120) and the driver D with the template values. The driver's start-up has run once.
template <class D>
D& BareCar(const std::string& name, platform::Vector3 position, float yaw = 0.0f, int nPath = 32) {
    using namespace platform;
    const char* tag = std::is_same_v<D, EnemyAI> ? names::kEnemy : names::kAlly;
    GameObject& root = GameObject::Create(name);
    root.SetTag(tag);
    root.transform().SetPositionAndRotation(position, math::Euler(0.0f, yaw, 0.0f));
    auto& model = root.AddComponent<EnemyCarControl>();
    model.SetEnabled(false);
    model.topSpeed = 120.0f;
    root.AddComponent<ConstantForce>().SetEnabled(false);
    GameObject& body = GameObject::Create("Carrozzeria", &root.transform());
    body.SetTag(tag);
    body.SetLayer(Layers::NameToLayer("Vehicle"));
    auto& box = body.AddComponent<BoxCollider>();
    box.center = {0.0f, 0.15f, 0.0f};
    box.size = {1.8f, 0.6f, 4.2f};
    Physics::SyncTransforms();
    D& driver = root.AddComponent<D>();
    driver.SetEnabled(false);
    TemplateValues(driver);
    driver.nPath = nPath;
    driver.SetEnabled(true);  // the enable runs the start-up with the values above
    return driver;
}

/// A stand-in for a player car: a root tagged rootTag with the controller C (off) and a body
/// "Carrozzeria" tagged bodyTag on the layer Vehicle.
template <class C>
platform::GameObject& PlayerStandIn(const std::string& name, const char* rootTag, const char* bodyTag,
                                    platform::Vector3 position) {
    using namespace platform;
    GameObject& root = GameObject::Create(name);
    root.SetTag(rootTag);
    root.transform().SetPosition(position);
    root.AddComponent<C>().SetEnabled(false);
    GameObject& body = GameObject::Create("Carrozzeria", &root.transform());
    body.SetTag(bodyTag);
    body.SetLayer(Layers::NameToLayer("Vehicle"));
    body.AddComponent<BoxCollider>().size = {1.8f, 0.6f, 4.2f};
    Physics::SyncTransforms();
    return root;
}

/// The vehicle model a driver writes into.
inline EnemyCarControl& Model(const CombatDriver& d) {
    return *d.GetComponent<EnemyCarControl>();
}
inline platform::ConstantForce& Force(const CombatDriver& d) {
    return *d.GetComponent<platform::ConstantForce>();
}

/// A private value of the driver as its state dump shows it.
inline platform::Value Dumped(const platform::Component& c, const char* field) {
    const platform::FieldInfo* info = c.typeInfo().FindField(field);
    return info != nullptr ? info->dump(&c, platform::DumpContext{}) : platform::Value();
}

/// Physics steps of 0.02 s, one per frame.
inline void Steps(platform::World& world, int n) {
    for (int i = 0; i < n; ++i) world.Step(0.02f);
}

}  // namespace aitest
