/*
 * Builds a small world with named layers and a physics system for each test, plus helpers to fill
 * it, step it and log its callbacks. Tests create their objects, advance time with Steps and then
 * read transforms, or attach a Recorder and read its events and counts. Layer names and the
 * collision matrix are static state that outlives a test, so the fixture sets both on construction
 * and puts them back on destruction.
 */
#pragma once
// Small scenes for the physics tests: a world with the game's layers, a ground, boxes, and a
// component that records the physics callbacks it receives.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"

namespace platform::test {

// These are layer indexes, not masks. A query mask needs the bit, so layer 8 is written 1u << 8.
// The fixture registers a name for each index.
inline constexpr int kVehicleLayer = 8;
inline constexpr int kWheelLayer = 9;
inline constexpr int kWaypointLayer = 10;
inline constexpr int kProjectileLayer = 11;

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        Layers::Set({{0, "Default"},
                     {1, "TransparentFX"},
                     {2, "Ignore Raycast"},
                     {4, "Water"},
                     {5, "UI"},
                     {kVehicleLayer, "Vehicle"},
                     {kWheelLayer, "Wheel"},
                     {kWaypointLayer, "Waypoint"},
                     {kProjectileLayer, "Projectile"}});
        Physics::ResetLayerCollisions();
        world.GetOrAddSystem<PhysicsSystem>();
    }
    // The world is cleared first, while the layer names and matrix its objects were using are
    // still in place.
    ~PhysicsTest() override {
        world.Clear();
        Physics::ResetLayerCollisions();
        Layers::Set({{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}});
    }

    // Every step is a fixed 0.02 s, so Steps(50) simulates one second.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }
    PhysicsSystem& physics() { return *world.GetSystem<PhysicsSystem>(); }

    /// A static floor whose top is at y = 0.
    GameObject& Ground(float size = 200.0f) {
        GameObject& g = GameObject::Create("Ground");
        // The box is 1 high, so a centre at -0.5 makes it span -1 to 0.
        g.transform().SetPosition({0.0f, -0.5f, 0.0f});
        g.AddComponent<BoxCollider>().size = Vector3(size, 1.0f, size);
        return g;
    }
    /// A box, with a rigid body when mass > 0.
    GameObject& Box(const std::string& name, const Vector3& position, const Vector3& size = Vector3(1.0f),
                    float mass = 1.0f) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition(position);
        if (mass > 0.0f) o.AddComponent<Rigidbody>().mass = mass;
        o.AddComponent<BoxCollider>().size = size;
        return o;
    }

    World world;
};

/// Records every physics callback as "Kind:OtherObjectName" and keeps the last collision.
class Recorder : public Component {
public:
    std::vector<std::string> events;
    Collision lastCollision;
    std::map<std::string, int> counts;
    std::function<void(const std::string& kind, Collider* other)> onEvent;

    void OnCollisionEnter(const Collision& c) override { Note("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { Note("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c); }
    void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", &other); }
    void OnTriggerStay(Collider& other) override { Note("TriggerStay", &other); }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", &other); }

    // Uses find rather than operator[], so asking about a kind that has not occurred gives 0
    // without adding an entry.
    int Count(const std::string& kind) const {
        auto it = counts.find(kind);
        return it != counts.end() ? it->second : 0;
    }
    // Drops the log and the counts only; lastCollision and onEvent keep their values.
    void Clear() {
        events.clear();
        counts.clear();
    }

private:
    void Note(const std::string& kind, const Collision& c) {
        // Stored before the call below, so an onEvent handler can already read it. Trigger events
        // bypass this overload and leave lastCollision alone.
        lastCollision = c;
        Note(kind, c.collider.Get());
    }
    void Note(const std::string& kind, Collider* other) {
        const std::string name = other != nullptr ? other->gameObject().name() : std::string("?");
        events.push_back(kind + ":" + name);
        ++counts[kind];
        // Runs last, so the handler sees a log and counts that include the current event.
        if (onEvent) onEvent(kind, other);
    }
};

}  // namespace platform::test
