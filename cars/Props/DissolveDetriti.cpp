/*
 * Fades one debris piece through a single coroutine. After the wait it writes the starting amount
 * to the material the piece already has, then each step puts the dissolve material in slot 0 and
 * writes the next amount there.
 */
#include "cars/Props/DissolveDetriti.h"

#include "cars/Props/DissolveAmount.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"

using namespace platform;

namespace {

Renderer& PieceOf(const Component& piece) {
    auto* look = piece.GetComponent<Renderer>();
    if (look == nullptr) throw MissingReferenceError(piece.Describe() + ": the piece has no renderer");
    return *look;
}

// Fetches the material anew on each call, because the one in slot 0 is replaced during the run.
void SetAmount(Renderer& look, float amount, const Component& piece) {
    MaterialRef current = look.GetMaterial(0);
    if (!current) throw MissingReferenceError(piece.Describe() + ": the piece has no material");
    current->SetFloat(dissolving::kAmount, amount);
}

}  // namespace

void DissolveDetriti::Start() {
    StartCoroutine(Dissolvi(), "Dissolvi");
}

Routine DissolveDetriti::Dissolvi() {
    co_await Seconds(secondi);
    float amount = dissolving::kWhole;
    SetAmount(PieceOf(*this), amount, *this);
    for (;;) {
        co_await Seconds(dissolving::kStepTime);
        amount += dissolving::kStep;
        // Leaves before the material is touched, so the loop writes nineteen amounts, from -0.9 to
        // 0.9.
        if (amount > dissolving::kGone) break;
        // The material changes only with an amount to go with it, so the piece stays at its last.
        PieceOf(*this).SetMaterial(0, dissolve);
        SetAmount(PieceOf(*this), amount, *this);
    }
}

CARCOMBAT_COMPONENT(DissolveDetriti);
