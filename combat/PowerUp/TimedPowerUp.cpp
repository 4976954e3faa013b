/*
 * Runs a timed effect for player and computer cars alike. A player's item is started by the button
 * in UseStep, a computer car's by its delay in Update; both then set shotted and countDown, make
 * the effect object and call Capture. Later frames run the presence test and then either
 * EffectStep or the effect end, until countDown falls below 0. Capture has to precede the first
 * EffectStep, which may rely on what it took in.
 */
#include "combat/PowerUp/TimedPowerUp.h"

#include "combat/PUManager/PUManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

using namespace platform;

namespace timed {

int CountTagged(const char* tag) {
    return static_cast<int>(GameObject::ActiveWithTag(tag).size());
}

GameObject* MakeEffect(const TemplateRef& effetto, GameObject* cam) {
    // Null leaves the effect itself running with nothing to show, which is why inGame is tested
    // before each use below.
    if (!effetto || !effetto->prototype || cam == nullptr) return nullptr;
    const Transform& at = cam->transform();
    return &Instantiate(effetto, at.position(), math::LookRotation(at.forward()));
}

namespace {
/// Fills the assets the grant left empty from the first pick-up carrying tag; whether the item
/// then has its effect template.
bool CompleteAssets(const char* tag, TemplateRef& effetto, AudioClipRef* audio1, AudioClipRef* audio2,
                    const std::string& who) {
    // A null sound pointer means that the item has no such sound, so it does not count as missing.
    // A complete grant never searches the scene.
    const bool needsLookUp = !effetto || (audio1 != nullptr && !*audio1) || (audio2 != nullptr && !*audio2);
    if (needsLookUp) {
        if (const TimedPickUp* pickUp = TimedPickUp::FirstWithTag(tag)) {
            if (!effetto) effetto = pickUp->effetto;
            if (audio1 != nullptr && !*audio1) *audio1 = pickUp->audio1;
            if (audio2 != nullptr && !*audio2) *audio2 = pickUp->audio2;
        }
    }
    if (effetto && effetto->prototype) return true;
    LogOnce(LogLevel::Warning, "assets-" + who,
            who + ": no effect template from its grant or a \"" + tag + "\" pick-up; the item gives up");
    return false;
}
}  // namespace

}  // namespace timed

TimedPickUp* TimedPickUp::FirstWithTag(const char* tag) {
    GameObject* found = GameObject::FindWithTag(tag);
    return found != nullptr ? found->GetComponent<TimedPickUp>() : nullptr;
}

// ---- the player's item ----------------------------------------------------------------------------

template <class Side>
bool TimedPlayerItem<Side>::FetchAssets() {
    return timed::CompleteAssets(PickUpTag(), effetto, &audio1, &audio2, this->TypeName());
}

template <class Side>
bool TimedPlayerItem<Side>::MayUse() const {
    const char* opponents = OpponentTag();
    return opponents == nullptr || timed::CountTagged(opponents) > 0;
}

template <class Side>
bool TimedPlayerItem<Side>::EffectGoesOn() const {
    // One computer car gives a count of 2 and keeps the effect going; 1 or 0 ends it.
    const char* opponents = OpponentTag();
    return opponents == nullptr || timed::CountTagged(opponents) > 1;
}

template <class Side>
void TimedPlayerItem<Side>::UseStep() {
    if (!shotted) {
        if (this->Fire1() == items::kPressed) Use();
    } else if (countDown >= 0.0f) {
        BeforePresenceTest();
        if (!EffectGoesOn()) {
            // EffectEnd removes only objects without a lifetime of their own, so an early end has
            // to remove the others here.
            if (GameObject* effect = inGame.Get()) Destroy(effect);
            EffectEnd(true);
        } else {
            EffectStep();
            // With frames of 0.25 s the count falls from 10 to 0 in 40 steps; the step at exactly
            // 0 still runs and leaves -0.25, so the 42nd frame ends the effect.
            countDown -= Time::deltaTime();
        }
    } else {
        EffectEnd(false);
    }
    Follow();
}

template <class Side>
void TimedPlayerItem<Side>::Use() {
    // Both refusals come before the first write, so a refused use leaves the item unchanged.
    if (currentAmmo < 0) return;
    if (!MayUse()) return;
    shotted = true;
    countDown = timed::kEffectSeconds;
    booleana = true;
    this->OpenShot(audio2);  // the use sound, one charge less, the count
    inGame = timed::MakeEffect(effetto, cam.Get());
    if (GameObject* effect = inGame.Get(); effect != nullptr && EffectLife() > 0.0f)
        Destroy(effect, EffectLife());
    Capture();
}

template <class Side>
void TimedPlayerItem<Side>::EffectEnd(bool early) {
    ended_ = true;  // the shared spending follows in this frame: item, slot and icons
    set = true;
    shotted = false;
    if (EffectLife() <= 0.0f) {
        if (GameObject* effect = inGame.Get()) Destroy(effect);
    }
    if (early)
        EarlyRestore();
    else
        Restore();
}

template <class Side>
void TimedPlayerItem<Side>::Follow() {
    GameObject* effect = inGame.Get();
    GameObject* car = cam.Get();
    if (effect != nullptr && car != nullptr) effect->transform().SetPosition(car->transform().position());
}

// The template bodies are defined in this .cpp and the header declares both instantiations extern,
// so a further side needs a line in each place.
template class TimedPlayerItem<PlayerOneItemSide>;
template class TimedPlayerItem<PlayerTwoItemSide>;

// ---- the computer car's item ----------------------------------------------------------------------

bool TimedAIItem::FetchAssets() {
    return timed::CompleteAssets(PickUpTag(), effetto, nullptr, nullptr, TypeName());
}

bool TimedAIItem::MayUse() const {
    const char* opponents = OpponentTag();
    return opponents == nullptr || timed::CountTagged(opponents) > 0;
}

bool TimedAIItem::EffectGoesOn() const {
    const char* opponents = OpponentTag();
    return opponents == nullptr || timed::CountTagged(opponents) > 1;
}

void TimedAIItem::Update() {
    attesaCasuale -= Time::deltaTime();
    if (attesaCasuale < 0.0f && currentAmmo > 0) {
        // The new delay is drawn before the use is tried, so a refused use waits for that delay
        // instead of trying again in the next frame.
        StartCoroutine(Attesa(), "Attesa");
        UseNow();
        // The frame of the use takes no effect step and no time off the new countdown.
        return;
    }
    if (shotted) {
        if (countDown >= 0.0f) {
            BeforePresenceTest();
            if (!EffectGoesOn()) {
                if (GameObject* effect = inGame.Get()) Destroy(effect);
                EffectEnd(true);
            } else {
                EffectStep();
                countDown -= Time::deltaTime();
            }
        } else {
            EffectEnd(false);
        }
    }
    GameObject* effect = inGame.Get();
    GameObject* at = cam.Get();
    if (effect != nullptr && at != nullptr) effect->transform().SetPosition(at->transform().position());
}

void TimedAIItem::UseNow() {
    if (!MayUse()) return;  // the charge is kept
    shotted = true;
    countDown = timed::kEffectSeconds;
    booleana = true;
    inGame = timed::MakeEffect(effetto, cam.Get());
    if (GameObject* effect = inGame.Get(); effect != nullptr && EffectLife() > 0.0f)
        Destroy(effect, EffectLife());
    Capture();
    --currentAmmo;
}

void TimedAIItem::EffectEnd(bool early) {
    // The code below still uses the item, so Spend must leave it alive until this method returns.
    Spend();
    shotted = false;
    if (EffectLife() <= 0.0f) {
        if (GameObject* effect = inGame.Get()) Destroy(effect);
    }
    if (early)
        EarlyRestore();
    else
        Restore();
}
