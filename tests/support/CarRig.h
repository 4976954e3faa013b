#pragma once
// Small cars built in code for the driving tests: a body, four wheel colliders with their skid
// effects, the visible wheels, the centre-of-mass marker, and the match object and HUD panels the
// player controllers look up when they start.
#include <string>

#include "cars/Driving/CarVehicle.h"
#include "cars/Input/InputManager.h"
#include "cars/Input/P2_InputManager.h"
#include "cars/Input/Slider.h"
#include "cars/Input/VirtualJoy.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConstantForce.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace cartest {

inline const char* const kWheelNames[4] = {"FL", "FR", "RL", "RR"};

/// An empty skid trail.
inline platform::TemplateRef SkidTrail() {
    static const platform::TemplateRef trail = [] {
        auto t = std::make_shared<platform::Template>();
        t->prototype = std::make_unique<platform::GameObject>("SkidTrail");
        return t;
    }();
    return trail;
}

/// The match object with both tables.
inline platform::GameObject& MakeMatchObject() {
    platform::GameObject& match = platform::GameObject::Create("RaceManager");
    match.SetTag("Racemanager");
    match.AddComponent<InputManager>();
    match.AddComponent<P2_InputManager>();
    return match;
}

/// A rectangle of this size under parent, pivot centred.
inline platform::RectTransform& AddRect(platform::GameObject& o, platform::Vector2 size) {
    auto& r = o.AddComponent<platform::RectTransform>();
    r.sizeDelta = size;
    return r;
}

/// "_UI"/"Controllers" with the four panels and both widgets, each panel in the given state.
inline platform::GameObject& MakeHud(bool panelsOn = false) {
    using namespace platform;
    GameObject& hud = GameObject::Create("_UI");
    hud.AddComponent<Canvas>();
    GameObject& controllers = GameObject::Create("Controllers", &hud.transform());
    AddRect(controllers, {1280.0f, 720.0f});
    for (const char* name : {"SingleJoystick", "Tilt", "Slider", "Buttons"}) {
        GameObject& panel = GameObject::Create(name, &controllers.transform());
        AddRect(panel, {1280.0f, 720.0f});
    }
    GameObject& joyBox =
        GameObject::Create("Virtual Joystick", controllers.transform().Find("SingleJoystick"));
    AddRect(joyBox, {200.0f, 200.0f});
    GameObject& back = GameObject::Create("BackJoy", &joyBox.transform());
    AddRect(back, {200.0f, 200.0f});
    back.AddComponent<Image>();
    back.AddComponent<VirtualJoy>();
    GameObject& knob = GameObject::Create("Knob", &back.transform());
    AddRect(knob, {80.0f, 80.0f});
    knob.AddComponent<Image>();
    GameObject& stripBox = GameObject::Create("Slider", controllers.transform().Find("Slider"));
    AddRect(stripBox, {400.0f, 80.0f});
    GameObject& strip = GameObject::Create("SliderBack", &stripBox.transform());
    AddRect(strip, {400.0f, 80.0f});
    strip.AddComponent<Image>();
    strip.AddComponent<::Slider>();
    GameObject& stripKnob = GameObject::Create("Knob", &strip.transform());
    AddRect(stripKnob, {60.0f, 60.0f});
    stripKnob.AddComponent<Image>();
    for (const char* name : {"SingleJoystick", "Tilt", "Slider", "Buttons"}) {
        controllers.transform().Find(name)->gameObject().SetActive(panelsOn);
    }
    return hud;
}

/// A car root with its body, wheels and controller C (added disabled, so a test runs its start
/// and physics step by hand), 1.2 m above y = 0.
template <class C>
C& MakeCar(const std::string& name = "Car", const char* tag = "Player") {
    using namespace platform;
    GameObject& root = GameObject::Create(name);
    root.SetTag(tag);
    root.transform().SetPosition({0.0f, 1.2f, 0.0f});
    auto& body = root.AddComponent<Rigidbody>();
    body.mass = 1200.0f;
    root.AddComponent<ConstantForce>().SetEnabled(false);
    GameObject& carrozzeria = GameObject::Create("Carrozzeria", &root.transform());
    auto& box = carrozzeria.AddComponent<BoxCollider>();
    box.size = {1.8f, 0.6f, 4.2f};
    box.center = {0.0f, 0.15f, 0.0f};
    GameObject& colliders = GameObject::Create("Wheel Collider", &root.transform());
    GameObject& visible = GameObject::Create("Wheels", &root.transform());
    const Vector3 at[4] = {
        {-0.85f, 0.0f, 1.35f}, {0.85f, 0.0f, 1.35f}, {-0.85f, 0.0f, -1.35f}, {0.85f, 0.0f, -1.35f}};
    auto& controller = root.AddComponent<C>();
    controller.SetEnabled(false);
    Ref<WheelCollider>* slots[4] = {&controller.coll_FL, &controller.coll_FR, &controller.coll_RL,
                                    &controller.coll_RR};
    Ref<GameObject>* wheels[4] = {&controller.FL, &controller.FR, &controller.RL, &controller.RR};
    for (int i = 0; i < 4; ++i) {
        GameObject& w = GameObject::Create(kWheelNames[i], &colliders.transform());
        w.transform().SetLocalPosition(at[i]);
        *slots[i] = &w.AddComponent<WheelCollider>();
        w.AddComponent<SkiddingControl>().SkidTrailPrefab = SkidTrail();
        w.AddComponent<AudioSource>().SetEnabled(false);
        *wheels[i] = &GameObject::Create(kWheelNames[i], &visible.transform());
    }
    if constexpr (requires { controller.CenterOfMass; }) {
        GameObject& marker = GameObject::Create("CenterOfMass", &root.transform());
        marker.transform().SetLocalPosition({0.0f, -0.4f, 0.1f});
        controller.CenterOfMass = &marker;
    }
    return controller;
}

/// The wheel collider of a car by index in the order FL, FR, RL, RR.
template <class C>
platform::WheelCollider& Wheel(C& car, int i) {
    const platform::Ref<platform::WheelCollider>* slots[4] = {&car.coll_FL, &car.coll_FR, &car.coll_RL,
                                                              &car.coll_RR};
    return **slots[i];
}

}  // namespace cartest
