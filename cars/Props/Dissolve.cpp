/*
 * Runs the cycle as two coroutines that hand over through flags polled in Update. Dissolvi ends by
 * setting attivato, on which Update starts Riapplica; that ends by setting terminato, on which
 * Update calls BeginCycle for new random times and Dissolvi again. Both coroutines change the same
 * renderer, so they must not overlap: each raises its flag only as its last step.
 */
#include "cars/Props/Dissolve.h"

#include "cars/Props/DissolveAmount.h"
#include "platform/core/Random.h"

using namespace platform;

namespace {

constexpr Color kWarning{1.0f, 0.0f, 0.0f, 1.0f};
constexpr int kWarningBlinks = 4;
// Waited twice per blink, lit and unlit, so the warning lasts 4 x (0.5 + 0.5) = 4 s.
constexpr float kWarningHalf = 0.5f;
constexpr Color kAllClear{0.0f, 1.0f, 0.0f, 1.0f};
constexpr int kAllClearBlinks = 3;
constexpr float kAllClearHalf = 0.2f;

}  // namespace

void Dissolve::Start() {
    BeginCycle();
}

void Dissolve::Update() {
    if (attivato) {
        StartCoroutine(Riapplica(), "Riapplica");
    } else if (terminato) {
        BeginCycle();
        terminato = false;
    }
}

void Dissolve::BeginCycle() {
    Water().SetEnabled(false);
    // The upper bound is passed plus one because the integer range leaves it out, so kMaxWait
    // itself can be drawn.
    secondiRandom = static_cast<float>(Random::Range(kMinWait, kMaxWait + 1));
    secondiRipristinoRandom = static_cast<float>(Random::Range(kMinGone, kMaxGone + 1));
    StartCoroutine(Dissolvi(), "Dissolvi");
}

Routine Dissolve::Dissolvi() {
    co_await Seconds(secondiRandom);
    Water().SetEnabled(true);
    for (int blink = 0; blink < kWarningBlinks; ++blink) {
        Light(kWarning);
        co_await Seconds(kWarningHalf);
        Unlight();
        co_await Seconds(kWarningHalf);
    }
    float amount = dissolving::kWhole;
    SetAmount(amount);
    for (;;) {
        co_await Seconds(dissolving::kStepTime);
        // SetAmount writes to whatever slot 0 holds, so the dissolve material goes in before the
        // new amount.
        Piece().SetMaterial(0, dissolve);
        amount += dissolving::kStep;
        if (amount > dissolving::kGone) break;
        SetAmount(amount);
    }
    Show(false);
    co_await Seconds(secondiRipristinoRandom);
    attivato = true;
}

Routine Dissolve::Riapplica() {
    // Cleared before the first wait; left set, it would make Update start another Riapplica on the
    // next frame.
    attivato = false;
    Show(true);
    Piece().SetMaterial(0, dissolve);
    float amount = dissolving::kGone;
    SetAmount(amount);
    for (;;) {
        co_await Seconds(dissolving::kStepTime);
        Piece().SetMaterial(0, dissolve);
        amount -= dissolving::kStep;
        if (amount < dissolving::kWhole) break;
        SetAmount(amount);
    }
    // Restored before the green blinks: if ID_Materiale is 0, Light would otherwise act on the
    // dissolve material.
    Piece().SetMaterial(0, materialeOriginale);
    Water().SetEnabled(false);
    for (int blink = 0; blink < kAllClearBlinks; ++blink) {
        Light(kAllClear);
        co_await Seconds(kAllClearHalf);
        Unlight();
        co_await Seconds(kAllClearHalf);
    }
    terminato = true;
}

MeshRenderer& Dissolve::Piece() {
    auto* piece = GetComponent<MeshRenderer>();
    if (piece == nullptr) throw MissingReferenceError(Describe() + ": the piece has no mesh renderer");
    return *piece;
}

Renderer& Dissolve::Water() {
    auto* water = meshAcqua->GetComponent<Renderer>();
    if (water == nullptr) throw MissingReferenceError(Describe() + ": the water has no renderer");
    return *water;
}

// The collider is optional, the renderer is not: Piece throws without one.
void Dissolve::Show(bool on) {
    Piece().SetEnabled(on);
    if (auto* collider = GetComponent<Collider>()) collider->SetEnabled(on);
}

void Dissolve::SetAmount(float amount) {
    MaterialRef current = Piece().GetMaterial(0);
    if (!current) throw MissingReferenceError(Describe() + ": the piece has no material");
    current->SetFloat(dissolving::kAmount, amount);
}

void Dissolve::Light(const Color& colour) {
    MaterialRef blinking = Piece().GetMaterial(ID_Materiale);
    if (!blinking) throw MissingReferenceError(Describe() + ": no material in the blinking slot");
    blinking->EnableKeyword("_EMISSION");
    blinking->SetColor("_EmissionColor", colour);
}

// Only the keyword goes off; the colour stays until Light sets the next one.
void Dissolve::Unlight() {
    MaterialRef blinking = Piece().GetMaterial(ID_Materiale);
    if (!blinking) throw MissingReferenceError(Describe() + ": no material in the blinking slot");
    blinking->DisableKeyword("_EMISSION");
}

CARCOMBAT_COMPONENT(Dissolve);
