/*
 * Chooses the light's colour each frame from a car's drive input and wheel speed, with the
 * low-health blink tested first on player cars. Start decides from the tag which controller to
 * hold, and Update relies on that choice. Show and Off work on the one material that Light caches.
 */
#include "cars/Lights/BrakeLight.h"

#include "common/Names.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"

using namespace platform;

const char* PlayerOneLight::Tag() {
    return names::kPlayer;
}
const char* PlayerTwoLight::Tag() {
    return names::kPlayer2;
}

// Both read the record even while the health component is switched off: the template's record
// is full, so the showroom car never blinks.
bool PlayerOneLight::HealthLow(const Health& health) {
    // The test is strict: with a maximum of 250 the limit is 50, and a value of exactly 50 is not
    // low.
    return health.health.currentVal < health.health.maxVal / 100.0f * 20.0f;
}

bool PlayerTwoLight::HealthLow(const P2_Health& health) {
    return health.healthP2.currentVal < health.maxVal / 100.0f * 20.0f;
}

template <class Side>
void BrakeLightOf<Side>::Start() {
    player_ = gameObject().CompareTag(Side::Tag());
    if (player_) {
        carCont = GetComponent<typename Side::Controller>();
        health_ = GetComponent<typename Side::HealthType>();
    } else
        eneCont = GetComponent<EnemyCarControl>();
    count = 0.0f;
    hazardOn = false;
}

template <class Side>
void BrakeLightOf<Side>::Update() {
    if (player_) {
        if (Side::HealthLow(*health_) && count <= 0.0f) {
            hazardOn = true;
            StartCoroutine(Hazard(), "Hazard");
            // Returning here keeps the brake and reverse choice below from replacing the yellow in
            // the same frame.
            return;
        }
        count -= Time::deltaTime();
    }
    const CarVehicle& car = player_ ? static_cast<const CarVehicle&>(*carCont) : *eneCont;
    const float f = car.forward;
    const float w = car.wheelSpeed;
    // Drive input against the wheels' motion, or from standstill, shows the brake colour: f = -1
    // with w = 3 is red, f = -1 with w = -3 is white, and f = 0 is dark.
    if ((f < 0.0f && w >= 0.0f) || (f > 0.0f && w <= 0.0f))
        Show(kBrakeColor);
    else if (f < 0.0f && w < 0.0f)
        Show(kReverseColor);
    else
        Off();
}

template <class Side>
Routine BrakeLightOf<Side>::Hazard() {
    Show(kHazardColor);
    co_await Seconds(0.5f);
    hazardOn = false;
    Off();
    // Set at the end, so the cool-down counts from when the yellow goes out.
    count = 0.5f;
}

template <class Side>
Material& BrakeLightOf<Side>::Light() {
    if (!light_) {
        Renderer* renderer = brakes->GetComponent<Renderer>();
        if (renderer == nullptr)
            throw MissingReferenceError(Describe() + ": \"" + brakes->name() + "\" has no renderer");
        light_ = renderer->GetMaterial(0);
    }
    return *light_;
}

template <class Side>
void BrakeLightOf<Side>::Show(const Color& color) {
    Light().EnableKeyword("_EMISSION");
    Light().SetColor("_EmissionColor", color);
}

template <class Side>
void BrakeLightOf<Side>::Off() {
    Light().DisableKeyword("_EMISSION");
}

// The template bodies live in this source file, so both sides must be instantiated here to link.
template class BrakeLightOf<PlayerOneLight>;
template class BrakeLightOf<PlayerTwoLight>;

CARCOMBAT_COMPONENT(BrakeLight);
CARCOMBAT_COMPONENT(P2_BrakeLight);
