#pragma once
// Small scenes for the health tests, built in code: a HUD bar, the match object with a chosen mode
// manager, and car roots with a box body collider on "Carrozzeria" (the one solid collider of a
// car) and a controller whose measured speed a test sets by hand.
#include <string>
#include <type_traits>

#include "cars/PlayerScript/BarScript.h"
#include "common/Names.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace healthtest {

/// hudName/"Mask" with its BarScript, a filled "HealthFill" and the label "HP:100".
inline BarScript& MakeHudBar(const char* hudName = names::kUI) {
    using namespace platform;
    GameObject& hud = GameObject::Create(hudName);
    hud.AddComponent<Canvas>();
    GameObject& mask = GameObject::Create("Mask", &hud.transform());
    mask.AddComponent<RectTransform>();
    GameObject& fill = GameObject::Create("HealthFill", &mask.transform());
    fill.AddComponent<RectTransform>();
    auto& image = fill.AddComponent<Image>();
    image.type = ImageType::Filled;
    GameObject& label = GameObject::Create("HealthText", &mask.transform());
    label.AddComponent<RectTransform>();
    auto& text = label.AddComponent<Text>();
    text.text = "HP:100";
    auto& bar = mask.AddComponent<BarScript>();
    bar.content = &image;
    bar.textValue = &text;
    return bar;
}

/// The match object, carrying the mode manager Manager (void: none).
template <class Manager = void>
platform::GameObject& MakeMatch() {
    platform::GameObject& match = platform::GameObject::Create(names::kRaceManager);
    match.SetTag(names::kRaceManagerTag);
    if constexpr (!std::is_void_v<Manager>) match.AddComponent<Manager>();
    return match;
}

/// A car root tagged rootTag at position, with a rigid body (no gravity unless asked), a disabled
/// controller Controller and its body collider "Carrozzeria" tagged bodyTag.
template <class Controller>
Controller& MakeCar(const std::string& name, const char* rootTag, const char* bodyTag,
                    platform::Vector3 position, bool gravity = false) {
    using namespace platform;
    GameObject& root = GameObject::Create(name);
    root.SetTag(rootTag);
    root.transform().SetPosition(position);
    auto& body = root.AddComponent<Rigidbody>();
    body.mass = 1200.0f;
    body.useGravity = gravity;
    auto& controller = root.AddComponent<Controller>();
    controller.SetEnabled(false);  // its measured speed is what the test sets
    GameObject& carrozzeria = GameObject::Create("Carrozzeria", &root.transform());
    carrozzeria.SetTag(bodyTag);
    auto& box = carrozzeria.AddComponent<BoxCollider>();
    box.size = {1.8f, 0.6f, 4.2f};
    return controller;
}

/// A contact record as a collision callback gets it, with other as the other collider's object.
inline platform::Collision HitBy(platform::GameObject& other) {
    platform::Collision c;
    c.gameObject = &other;
    c.collider = other.GetComponent<platform::Collider>();
    return c;
}

/// A template holding one empty object of this name (an explosion, a wreck).
inline platform::TemplateRef NamedTemplate(const char* name) {
    auto t = std::make_shared<platform::Template>();
    t->name = name;
    t->prototype = std::make_unique<platform::GameObject>(name);
    return t;
}

/// The active and pending-free objects of the scene with this name.
inline int CountNamed(const std::string& name) {
    int n = 0;
    platform::World::Current().ForEachObject([&](platform::GameObject& o) {
        if (o.name() == name && !o.destroyPending()) ++n;
        return true;
    });
    return n;
}

}  // namespace healthtest
