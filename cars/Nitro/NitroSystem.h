#pragma once
// Player one's nitro on a rear wheel collider of the car tagged "Player": the gauge on the "_UI"
// bar, "Fire3" of player one's table, a step once per frame.
#include "cars/Driving/TevosCarController.h"
#include "cars/Input/InputManager.h"
#include "cars/Nitro/NitroWheel.h"

class NitroSystem : public NitroWheel<NitroSystem, TevosCarController, InputManager> {
public:
    /// Holds the trails player one's wheels left behind; it goes with the scene.
    static platform::Ref<platform::Transform> nitroTrailsDetachedParent;

    static constexpr const char* kCarTag = names::kPlayer;
    static constexpr const char* kHud = names::kUI;

    void Update() override { NitroStep(); }

    static void Reflect(platform::Fields<NitroSystem>& f) {
        using C = NitroSystem;
        f.field("nitro", &C::nitro)
            .field("input", &C::input)
            .field("lcc", &C::lcc)
            .field("nitroTrailsPrefab", &C::nitroTrailsPrefab)
            .field("m_nitroTrails", &C::m_nitroTrails)
            .field("m_WheelCollider", &C::m_WheelCollider)
            .field("nitroSound", &C::nitroSound)
            .property("boosting", [](const C& c) { return c.boosting(); })
            .method("EndNitroTrail", &C::EndNitroTrail)
            .method("StartNitroTrail", &C::StartNitroTrail);
    }
};
