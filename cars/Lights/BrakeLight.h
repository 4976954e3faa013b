#pragma once
// The brake, reverse and low-health hazard light of a car, shown through the emission of the
// `brakes` renderer's own material instance, so one car's light never lights another.
//
// The light follows the controller on its own object: the player controller on a player car's
// root (tagged "Player", or "Player2" for the twin), the computer cars' vehicle model otherwise.
// Only player cars blink: while their health stays below a fifth of its maximum, every frame
// whose cool-down has run out starts another "Hazard" routine, so the yellow shows for half a
// second and brake and reverse show again while the routines end one after another. The routine
// runs under the name "Hazard" because the EMP starts and stops it by that name.
#include "cars/Driving/EnemyCarControl.h"
#include "cars/Driving/P2_TevosCarController.h"
#include "cars/Driving/TevosCarController.h"
#include "cars/PlayerScript/Health.h"
#include "cars/PlayerScript/P2_Health.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/render/Material.h"

/// What a player one and a player two light differ in.
struct PlayerOneLight {
    using Controller = TevosCarController;
    using HealthType = Health;
    static const char* Tag();
    /// The health record's current value is under a fifth of its maximum.
    static bool HealthLow(const Health& health);
};
struct PlayerTwoLight {
    using Controller = P2_TevosCarController;
    using HealthType = P2_Health;
    static const char* Tag();
    /// Player two's record against P2_Health's own maxVal.
    static bool HealthLow(const P2_Health& health);
};

template <class Side>
class BrakeLightOf : public platform::Component {
public:
    platform::Ref<typename Side::Controller> carCont;
    platform::Ref<EnemyCarControl> eneCont;
    bool hazardOn = false;
    /// Seconds until the next hazard blink may start.
    float count = 0.0f;
    platform::Ref<platform::GameObject> brakes;

    static constexpr platform::Color kBrakeColor{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr platform::Color kReverseColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr platform::Color kHazardColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};

    void Start() override;
    void Update() override;
    platform::Routine Hazard();

    template <class Self>
    static void ReflectFields(platform::Fields<Self>& f) {
        f.field("carCont", &Self::carCont)
            .field("eneCont", &Self::eneCont)
            .field("hazardOn", &Self::hazardOn)
            .field("count", &Self::count)
            .field("brakes", &Self::brakes)
            .method("Hazard", &Self::Hazard);
    }

private:
    void Show(const platform::Color& color);
    void Off();
    /// The light's own material instance, made on first use.
    platform::Material& Light();

    bool player_ = false;
    platform::Ref<typename Side::HealthType> health_;
    platform::MaterialRef light_;
};

class BrakeLight : public BrakeLightOf<PlayerOneLight> {
public:
    static void Reflect(platform::Fields<BrakeLight>& f) { ReflectFields(f); }
};

class P2_BrakeLight : public BrakeLightOf<PlayerTwoLight> {
public:
    static void Reflect(platform::Fields<P2_BrakeLight>& f) { ReflectFields(f); }
};
