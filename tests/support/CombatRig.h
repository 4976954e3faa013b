#pragma once
// Small scenes for the item tests, built in code: a HUD with the fire button's count and the icon
// group, the match object with a chosen mode manager and both axis tables (switched off, so a
// test writes "Fire1" itself), cars with a body collider "Carrozzeria" holding the item slot and
// a sound source, their aim points "Mirino" and "MirinoRear" (turned backward), the weapon
// pick-ups and their projectile and thrown-object templates.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "cars/Input/InputManager.h"
#include "cars/Input/P2_InputManager.h"
#include "combat/PUManager/OnTriggerIceRay.h"
#include "combat/PUManager/OnTriggerPUGiantBomb.h"
#include "combat/PUManager/OnTriggerPUGrenade.h"
#include "combat/PUManager/OnTriggerPURocket.h"
#include "combat/PUManager/OnTriggerPUShot.h"
#include "combat/PUManager/PUManager.h"
#include "combat/Shooter/GiantBombExplosion.h"
#include "combat/Shooter/GiantBombExplosionAllyAI.h"
#include "combat/Shooter/GiantBombExplosionEnemyAI.h"
#include "combat/Shooter/GiantBombExplosionP2.h"
#include "combat/Shooter/GrenadeExplosion.h"
#include "combat/Shooter/GrenadeExplosionAllyAI.h"
#include "combat/Shooter/GrenadeExplosionEnemyAI.h"
#include "combat/Shooter/GrenadeExplosionP2.h"
#include "combat/Shooter/ProjectileImpact.h"
#include "combat/Shooter/ProjectileImpactAlly.h"
#include "combat/Shooter/ProjectileImpactEnemyAI.h"
#include "combat/Shooter/ProjectileImpactP2.h"
#include "combat/Shooter/RocketCollision.h"
#include "combat/Shooter/RocketCollisionAlly.h"
#include "combat/Shooter/RocketCollisionEnemy.h"
#include "combat/Shooter/RocketCollisionP2.h"
#include "common/Names.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/data/Content.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Text.h"

namespace combattest {

/// The fourteen item icons that start off; "NO-Powerup" starts on.
inline const std::vector<std::string>& ItemIcons() {
    static const std::vector<std::string> icons = {"Minigun", "Rocket",      "Grenade",           "Bomb",
                                                   "IceRay",  "Oil",         "BurnTheGround",     "GiantBall",
                                                   "AllyCar", "Shield",      "StarInvincibility", "404",
                                                   "EMP",     "LunarGravity"};
    return icons;
}

/// The game's layer table and collision matrix.
inline void LoadLayers() {
    platform::Content::SetRoot(std::string(CARCOMBAT_SOURCE_DIR) + "/content");
    platform::Content::LoadTables();
    platform::Physics::LoadIgnoredLayerPairs(platform::Content::IgnoredLayerCollisions());
}

/// hudName with "Firebutton"/"Ammo" (a text) and "Mask"/"WhiteCircle"/"PowerUp_Icons" with the
/// icons, "NO-Powerup" on.
inline platform::GameObject& MakeHud(const char* hudName, bool fireButtonActive = true) {
    using namespace platform;
    GameObject& hud = GameObject::Create(hudName);
    GameObject& button = GameObject::Create("Firebutton", &hud.transform());
    button.SetActive(fireButtonActive);
    GameObject::Create("Ammo", &button.transform()).AddComponent<Text>();
    GameObject& mask = GameObject::Create("Mask", &hud.transform());
    GameObject& circle = GameObject::Create("WhiteCircle", &mask.transform());
    GameObject& icons = GameObject::Create("PowerUp_Icons", &circle.transform());
    for (const std::string& name : ItemIcons()) GameObject::Create(name, &icons.transform()).SetActive(false);
    GameObject::Create("NO-Powerup", &icons.transform());
    return hud;
}

inline platform::GameObject* Icon(const char* hudName, const std::string& icon) {
    platform::GameObject* hud = platform::GameObject::Find(hudName);
    platform::Transform* t =
        hud != nullptr ? hud->transform().Find("Mask/WhiteCircle/PowerUp_Icons/" + icon) : nullptr;
    return t != nullptr ? &t->gameObject() : nullptr;
}

/// The match object with the mode manager Manager (void: none) and both axis tables, switched off.
template <class Manager = void>
platform::GameObject& MakeMatch() {
    platform::GameObject& match = platform::GameObject::Create(names::kRaceManager);
    match.SetTag(names::kRaceManagerTag);
    if constexpr (!std::is_void_v<Manager>) match.AddComponent<Manager>();
    match.AddComponent<InputManager>().SetEnabled(false);
    match.AddComponent<P2_InputManager>().SetEnabled(false);
    return match;
}

/// A car root tagged rootTag with a rigid body (no gravity), its body collider "Carrozzeria"
/// tagged bodyTag with the item slot and a sound source, "Mirino" 0.5 m ahead of the body and
/// "MirinoRear" 0.5 m behind it, facing backward.
inline platform::GameObject& MakeCar(const std::string& name, const char* rootTag, const char* bodyTag,
                                     platform::Vector3 position) {
    using namespace platform;
    GameObject& root = GameObject::Create(name);
    root.SetTag(rootTag);
    root.transform().SetPosition(position);
    auto& body = root.AddComponent<Rigidbody>();
    body.mass = 1200.0f;
    body.useGravity = false;
    GameObject& carrozzeria = GameObject::Create("Carrozzeria", &root.transform());
    carrozzeria.SetTag(bodyTag);
    carrozzeria.SetLayer(Layers::NameToLayer("Vehicle"));
    auto& box = carrozzeria.AddComponent<BoxCollider>();
    box.size = {1.8f, 0.6f, 4.2f};
    carrozzeria.AddComponent<PUManager>();
    carrozzeria.AddComponent<AudioSource>().playOnAwake = false;
    GameObject::Create("Mirino", &root.transform()).transform().SetLocalPosition({0.0f, 0.1f, 2.6f});
    Transform& rear = GameObject::Create("MirinoRear", &root.transform()).transform();
    rear.SetLocalPosition({0.0f, 0.1f, -2.6f});
    rear.SetLocalRotation(math::Euler({0.0f, 180.0f, 0.0f}));
    return root;
}

inline platform::GameObject& Body(platform::GameObject& car) {
    return car.transform().Find("Carrozzeria")->gameObject();
}
inline PUManager& Slot(platform::GameObject& car) {
    return *Body(car).GetComponent<PUManager>();
}

/// A template holding one empty object of this name.
inline platform::TemplateRef NamedTemplate(const std::string& name) {
    auto t = std::make_shared<platform::Template>();
    t->name = name;
    t->prototype = std::make_unique<platform::GameObject>(name);
    return t;
}

/// A bullet as the content makes it: mass 1, no gravity, continuous collision, a small capsule on
/// "Projectile", tagged "Proiettile", with the hit script Script and a "HitSpark" effect.
template <class Script>
platform::TemplateRef BulletTemplate(const std::string& name) {
    using namespace platform;
    TemplateRef t = NamedTemplate(name);
    GameObject& bullet = *t->prototype;
    bullet.SetTag(names::kProiettile);
    bullet.SetLayer(Layers::NameToLayer("Projectile"));
    auto& body = bullet.AddComponent<Rigidbody>();
    body.mass = 1.0f;
    body.useGravity = false;
    body.collisionDetectionMode = CollisionDetectionMode::Continuous;
    auto& capsule = bullet.AddComponent<CapsuleCollider>();
    capsule.radius = 0.08f;
    capsule.height = 0.5f;
    capsule.direction = 2;
    bullet.AddComponent<Script>().explosionEffect = NamedTemplate("HitSpark");
    return t;
}

/// A rocket as the content makes it: a bullet's body (mass 1, no gravity, continuous collision, on
/// "Projectile", tagged "Proiettile") with the hit script Script removing its own root and a
/// "RocketHit" effect.
template <class Script>
platform::TemplateRef RocketTemplate(const std::string& name) {
    using namespace platform;
    TemplateRef t = NamedTemplate(name);
    GameObject& rocket = *t->prototype;
    rocket.SetTag(names::kProiettile);
    rocket.SetLayer(Layers::NameToLayer("Projectile"));
    auto& body = rocket.AddComponent<Rigidbody>();
    body.mass = 1.0f;
    body.useGravity = false;
    body.collisionDetectionMode = CollisionDetectionMode::Continuous;
    auto& capsule = rocket.AddComponent<CapsuleCollider>();
    capsule.radius = 0.12f;
    capsule.height = 0.9f;
    capsule.direction = 2;
    auto& script = rocket.AddComponent<Script>();
    script.rocket = &rocket;
    script.explosionEffect = NamedTemplate("RocketHit");
    return t;
}

/// A thrown object as the content makes one: a sphere of this radius with a rigid body of this
/// mass under gravity, on "Projectile", untagged, with the blast script Script and its effect.
template <class Script>
platform::TemplateRef ThrownTemplate(const std::string& name, float mass, float radius,
                                     const std::string& effect) {
    using namespace platform;
    TemplateRef t = NamedTemplate(name);
    GameObject& thrown = *t->prototype;
    thrown.SetLayer(Layers::NameToLayer("Projectile"));
    thrown.AddComponent<Rigidbody>().mass = mass;
    thrown.AddComponent<SphereCollider>().radius = radius;
    thrown.AddComponent<Script>().explosionEffect = NamedTemplate(effect);
    return t;
}
template <class Script>
platform::TemplateRef GrenadeTemplate(const std::string& name) {
    return ThrownTemplate<Script>(name, 5.0f, 0.2f, "GrenadeBlast");
}
template <class Script>
platform::TemplateRef BombTemplate(const std::string& name) {
    return ThrownTemplate<Script>(name, 10.0f, 0.5f, "BombBlast");
}

/// The small trigger on a player car's root through which enemy blasts find it (tagged as the
/// root, on "Ignore Raycast").
inline void AddRootTrigger(platform::GameObject& car) {
    using namespace platform;
    car.SetLayer(Layers::NameToLayer("Ignore Raycast"));
    auto& trigger = car.AddComponent<SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = 0.3f;
}

/// A short silent clip.
inline platform::AudioClipRef Clip(const std::string& name) {
    auto clip = std::make_shared<platform::AudioClip>();
    clip->name = name;
    clip->samples.assign(4410, 0.0f);
    return clip;
}

/// The machine-gun pick-up: a trigger of radius 1.5 on "Ignore Raycast" with its four bullets and
/// its grant and shot sounds.
inline OnTriggerPUShot& MakePickUp(platform::Vector3 position, const std::string& name = "PU_Gun") {
    using namespace platform;
    GameObject& pickUp = GameObject::Create(name);
    pickUp.SetLayer(Layers::NameToLayer("Ignore Raycast"));
    pickUp.transform().SetPosition(position);
    auto& trigger = pickUp.AddComponent<SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = 1.5f;
    auto& gun = pickUp.AddComponent<OnTriggerPUShot>();
    gun.projectile = BulletTemplate<ProjectileImpact>("Bullet_P1");
    gun.projectileP2 = BulletTemplate<ProjectileImpactP2>("Bullet_P2");
    gun.projectileAllyAI = BulletTemplate<ProjectileImpactAlly>("Bullet_Ally");
    gun.projectileEnemyAI = BulletTemplate<ProjectileImpactEnemyAI>("Bullet_Enemy");
    gun.audio1 = Clip("chime");
    gun.audio2 = Clip("shot");
    return gun;
}

/// The rocket pick-up, shaped as the gun's, with its four rockets and its grant and launch sounds.
inline OnTriggerPURocket& MakeRocketPickUp(platform::Vector3 position,
                                           const std::string& name = "PU_Rocket") {
    using namespace platform;
    GameObject& pickUp = GameObject::Create(name);
    pickUp.SetLayer(Layers::NameToLayer("Ignore Raycast"));
    pickUp.transform().SetPosition(position);
    auto& trigger = pickUp.AddComponent<SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = 1.5f;
    auto& rockets = pickUp.AddComponent<OnTriggerPURocket>();
    rockets.projectile = RocketTemplate<RocketCollision>("Rocket_P1");
    rockets.projectileP2 = RocketTemplate<RocketCollisionP2>("Rocket_P2");
    rockets.projectileAllyAI = RocketTemplate<RocketCollisionAlly>("Rocket_Ally");
    rockets.projectileEnemyAI = RocketTemplate<RocketCollisionEnemy>("Rocket_Enemy");
    rockets.audio1 = Clip("chime");
    rockets.audio2 = Clip("launch");
    return rockets;
}

/// A thrown-weapon pick-up (PickUp: OnTriggerPUGrenade or OnTriggerPUGiantBomb) with its four
/// thrown objects, the grenade's blast effect and its grant and explosion sounds.
template <class PickUp>
PickUp& MakeThrowPickUp(platform::Vector3 position, const std::string& name) {
    using namespace platform;
    constexpr bool kBomb = std::is_same_v<PickUp, OnTriggerPUGiantBomb>;
    GameObject& pickUp = GameObject::Create(name);
    pickUp.SetLayer(Layers::NameToLayer("Ignore Raycast"));
    pickUp.transform().SetPosition(position);
    auto& trigger = pickUp.AddComponent<SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = 1.5f;
    auto& throws = pickUp.AddComponent<PickUp>();
    if constexpr (kBomb) {
        throws.grenade = BombTemplate<GiantBombExplosion>("Bomb_P1");
        throws.grenadeP2 = BombTemplate<GiantBombExplosionP2>("Bomb_P2");
        throws.grenadeAllyAI = BombTemplate<GiantBombExplosionAllyAI>("Bomb_Ally");
        throws.grenadeEnemyAI = BombTemplate<GiantBombExplosionEnemyAI>("Bomb_Enemy");
    } else {
        throws.explosionEffect = NamedTemplate("GrenadeBlast");
        throws.grenade = GrenadeTemplate<GrenadeExplosion>("Grenade_P1");
        throws.grenadeP2 = GrenadeTemplate<GrenadeExplosionP2>("Grenade_P2");
        throws.grenadeAllyAI = GrenadeTemplate<GrenadeExplosionAllyAI>("Grenade_Ally");
        throws.grenadeEnemyAI = GrenadeTemplate<GrenadeExplosionEnemyAI>("Grenade_Enemy");
    }
    throws.audio1 = Clip("chime");
    throws.audio2 = Clip("explosion");
    return throws;
}

/// The ice-ray pick-up with a beam "IceBeam" (its template switched off, as the content keeps it),
/// a freeze effect "IceBlock" and its two sounds.
inline OnTriggerIceRay& MakeIceRayPickUp(platform::Vector3 position, const std::string& name = "PU_IceRay") {
    using namespace platform;
    GameObject& pickUp = GameObject::Create(name);
    pickUp.SetLayer(Layers::NameToLayer("Ignore Raycast"));
    pickUp.transform().SetPosition(position);
    auto& trigger = pickUp.AddComponent<SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = 1.5f;
    auto& ray = pickUp.AddComponent<OnTriggerIceRay>();
    ray.line = NamedTemplate("IceBeam");
    ray.line->prototype->SetActive(false);
    ray.Ice = NamedTemplate("IceBlock");
    ray.audioGet = Clip("chime");
    ray.audioShot = Clip("zap");
    return ray;
}

/// Every object of the scene with this name that is not on its way out.
inline std::vector<platform::GameObject*> Named(const std::string& name) {
    std::vector<platform::GameObject*> found;
    platform::World::Current().ForEachObject([&](platform::GameObject& o) {
        if (o.name() == name && !o.destroyPending()) found.push_back(&o);
        return true;
    });
    return found;
}

}  // namespace combattest
