#pragma once
// Small prop scenes built in code: the game's layer table, a destructible crate (a solid box
// tagged "Distruttibile" inside a slightly larger trigger), a garage door with its animation, and
// the "Mat_Dissolve"-like material the dissolving pieces switch to.
#include <memory>
#include <string>

#include "cars/Props/Garage.h"
#include "cars/Props/ObjectHitEffect.h"
#include "common/Names.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/data/Content.h"
#include "platform/fx/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "tests/support/HealthRig.h"

namespace propstest {

/// The game's layer table and collision matrix.
inline void LoadLayers() {
    platform::Content::SetRoot(std::string(CARCOMBAT_SOURCE_DIR) + "/content");
    platform::Content::LoadTables();
    platform::Physics::LoadIgnoredLayerPairs(platform::Content::IgnoredLayerCollisions());
}

inline platform::MeshRenderer& AddBoxLook(platform::GameObject& object, platform::Vector3 size,
                                          const platform::Color& colour) {
    using namespace platform;
    auto& look = object.AddComponent<MeshRenderer>();
    look.mesh = Mesh::Box(size);
    look.materials = {Material::Create(object.name() + "_Look", colour)};
    return look;
}

/// Half the crate's solid box and half its trigger, in metres.
inline constexpr float kSolidHalf = 0.6f;
inline constexpr float kTriggerHalf = 0.8f;

/// A crate at position: the root (on "Ignore Raycast") carries the prop, its look and a trigger
/// of 1.6 m; the child "Solid" a solid 1.2 m box tagged "Distruttibile" on "Default".
inline ObjectHitEffect& MakeCrate(platform::Vector3 position = {0.0f, 0.5f, 0.0f}) {
    using namespace platform;
    GameObject& crate = GameObject::Create("Crate");
    crate.SetLayer(Layers::NameToLayer("Ignore Raycast"));
    crate.transform().SetPosition(position);
    AddBoxLook(crate, Vector3(2.0f * kSolidHalf), {0.6f, 0.45f, 0.2f, 1.0f});
    auto& trigger = crate.AddComponent<BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = Vector3(2.0f * kTriggerHalf);
    GameObject& solid = GameObject::Create("Solid", &crate.transform());
    solid.SetTag(names::kDistruttibile);
    solid.AddComponent<BoxCollider>().size = Vector3(2.0f * kSolidHalf);
    auto& prop = crate.AddComponent<ObjectHitEffect>();
    prop.frag = 1.0f;
    prop.scalingRate = 1.0f;
    prop.prefabDistrutto = healthtest::NamedTemplate("Debris_Crate");
    return prop;
}

/// The crate's colliders that are switched on.
inline int CollidersOn(const ObjectHitEffect& prop) {
    int on = 0;
    for (platform::Collider* c : prop.gameObject().GetComponentsInChildren<platform::Collider>())
        on += c->enabled() ? 1 : 0;
    return on;
}

/// A material whose dissolve amount is the game's float.
inline platform::MaterialRef DissolveMaterial() {
    auto m = platform::Material::Create("Mat_Dissolve_Test", {0.9f, 0.9f, 1.0f, 1.0f});
    m->dissolveProperty = "Vector1_B8352403";
    return m;
}

/// The door's two states: "Closed" (the child "Panel" down) until "OpenDoor", then "Door_Open",
/// whose 2 s clip raises the panel from 0 to 3 m over its first second, calls PauseAnimatorEvent
/// at 1 s, and lowers it again over the last second; then back to "Closed".
inline void AddDoorAnimation(platform::Animator& animator) {
    using namespace platform;
    AnimatorState closed;
    closed.name = "Closed";
    closed.clip.name = "Door_Closed";
    AnimationTrack shut;
    shut.path = "Panel";
    shut.keys = {{0.0f, Vector3(0.0f)}};
    closed.clip.tracks.push_back(shut);
    closed.transitions.push_back({Garage::kOpenDoor, "Door_Open", false, 1.0f});
    AnimatorState open;
    open.name = "Door_Open";
    open.clip.name = "Door_Open";
    open.clip.length = 2.0f;
    AnimationTrack lift;
    lift.path = "Panel";
    lift.keys = {{0.0f, Vector3(0.0f)}, {1.0f, {0.0f, 3.0f, 0.0f}}, {2.0f, Vector3(0.0f)}};
    open.clip.tracks.push_back(lift);
    open.clip.events.push_back({1.0f, "PauseAnimatorEvent", {}});
    open.transitions.push_back({"", "Closed", true, 1.0f});
    animator.states = {closed, open};
}

/// A garage door at the origin: the door object (on "Ignore Raycast") with its animator, the
/// component and a 4 m trigger 3 m in front of it; the child "Panel" is the door's solid leaf.
inline Garage& MakeGarageDoor() {
    using namespace platform;
    GameObject& door = GameObject::Create("GarageDoor");
    door.SetLayer(Layers::NameToLayer("Ignore Raycast"));
    AddDoorAnimation(door.AddComponent<Animator>());
    auto& trigger = door.AddComponent<BoxCollider>();
    trigger.isTrigger = true;
    trigger.center = {0.0f, 1.0f, -3.0f};
    trigger.size = {4.0f, 2.0f, 4.0f};
    GameObject& panel = GameObject::Create("Panel", &door.transform());
    panel.AddComponent<BoxCollider>().size = {4.0f, 3.0f, 0.2f};
    return door.AddComponent<Garage>();
}

}  // namespace propstest
