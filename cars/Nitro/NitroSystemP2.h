#pragma once
// Player two's nitro on a rear wheel collider of the car tagged "Player2": the gauge on the
// "_UI_P2" bar, "Fire3" of player two's table, a step after every frame.
#include "cars/Driving/P2_TevosCarController.h"
#include "cars/Input/P2_InputManager.h"
#include "cars/Nitro/NitroWheel.h"

class NitroSystemP2 : public NitroWheel<NitroSystemP2, P2_TevosCarController, P2_InputManager> {
public:
    /// Holds the trails player two's wheels left behind; it goes with the scene.
    static platform::Ref<platform::Transform> nitroTrailsDetachedParent;

    static constexpr const char* kCarTag = names::kPlayer2;
    static constexpr const char* kHud = names::kUIP2;

    void LateUpdate() override { NitroStep(); }

    static void Reflect(platform::Fields<NitroSystemP2>& f) {
        using C = NitroSystemP2;
        f.field("nitro", &C::nitro)
            .field("input", &C::input)
            .field("lcc", &C::lcc)
            .field("nitroTrailsPrefab", &C::nitroTrailsPrefab)
            .field("m_nitroTrails", &C::m_nitroTrails)
            .field("m_WheelCollider", &C::m_WheelCollider)
            .property("boosting", [](const C& c) { return c.boosting(); })
            .field("nitroSound", &C::nitroSound)
            .method("EndNitroTrail", &C::EndNitroTrail)
            .method("StartNitroTrail", &C::StartNitroTrail);
    }
};
