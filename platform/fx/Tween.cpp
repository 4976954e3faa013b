/*
 * Moves objects to a target over time, with at most one running move per object. MoveTo finds the
 * object's world and passes the request to its TweenSystem, where Add ends the previous move and
 * records the new one. The system's list owns the state and a Tween handle only watches it through
 * a weak pointer, so dropping a handle does not stop the move. Cancelling merely sets the ended
 * flag; LateFrame steps the live tweens, runs callbacks and erases ended entries after its loop,
 * so indices stay valid while callbacks run.
 */
#include "platform/fx/Tween.h"

#include <algorithm>
#include <cstdint>
#include <exception>

namespace platform {

namespace detail {
struct TweenState {
    Ref<GameObject> object;
    Vector3 start{0.0f};
    Vector3 target{0.0f};
    double duration = 0.0;
    double elapsed = 0.0;
    Ease ease = Ease::Linear;
    std::int64_t startFrame = 0;
    std::function<void()> onComplete;
    bool ended = false;
};
}  // namespace detail

namespace {

// Frame times are floats: fifty frames of 0.02 s add up to a hair under 1 s. A tween whose remaining
// time is below this is done, so it ends on the frame where the game's clock says it should.
constexpr double kEndTolerance = 1e-5;

World& WorldOf(GameObject& object) {
    World* world = object.world();
    return world != nullptr ? *world : World::Current();
}

}  // namespace

Tween Tween::MoveTo(GameObject& object, const Vector3& target, float seconds, Ease ease,
                    std::function<void()> onComplete) {
    return WorldOf(object).GetOrAddSystem<TweenSystem>().Add(object, target, seconds, ease,
                                                             std::move(onComplete));
}

Tween Tween::MoveTo(GameObject& object, const Vector3& target, float seconds, const std::string& ease,
                    std::function<void()> onComplete) {
    return MoveTo(object, target, seconds, EaseFromName(ease), std::move(onComplete));
}

void Tween::CancelAll(GameObject& object) {
    // GetSystem rather than GetOrAddSystem: with no system there is nothing to cancel, so none is
    // made.
    if (TweenSystem* system = WorldOf(object).GetSystem<TweenSystem>()) system->CancelAll(object);
}

void Tween::Cancel() {
    // Other copies of the handle share this state, so they turn inactive too.
    if (auto state = state_.lock()) state->ended = true;
    state_.reset();
}

bool Tween::IsActive() const {
    const auto state = state_.lock();
    // The object check covers the time between its destruction and the next LateFrame, when ended
    // is not yet set.
    return state && !state->ended && state->object.IsSet();
}

Tween TweenSystem::Add(GameObject& object, const Vector3& target, float seconds, Ease ease,
                       std::function<void()> onComplete) {
    CancelAll(object);
    auto state = std::make_shared<detail::TweenState>();
    state->object = Ref<GameObject>(object);
    state->start = object.transform().position();
    state->target = target;
    // Zero, negative and NaN times all become 0, which finishes on the first frame that counts.
    state->duration = seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
    state->ease = ease;
    state->onComplete = std::move(onComplete);
    if (World* world = object.world() != nullptr ? object.world() : World::CurrentOrNull()) {
        state->startFrame = world->frameCount();
    }
    tweens_.push_back(state);
    return Tween(state);
}

void TweenSystem::CancelAll(const GameObject& object) {
    // Only flags the entries, because a callback inside LateFrame's loop can get here and an erase
    // would shift the list under it.
    for (const auto& tween : tweens_) {
        if (tween->object.Get() == &object) tween->ended = true;
    }
}

std::size_t TweenSystem::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& tween) {
        return !tween->ended && tween->object.IsSet();
    }));
}

void TweenSystem::LateFrame() {
    World& world = World::Current();
    const double dt = world.deltaTime();
    // Fixed before the loop, so a tween that a callback appends is first stepped next frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied, not referenced: a callback that starts a move can make the vector reallocate.
        const std::shared_ptr<detail::TweenState> tween = tweens_[i];
        if (tween->ended) continue;
        GameObject* object = tween->object.Get();
        if (object == nullptr) {
            tween->ended = true;
            continue;
        }
        // Game time read during a frame already includes that frame, so a tween started in it
        // counts from the next one.
        if (!object->activeInHierarchy() || tween->startFrame == world.frameCount()) continue;
        tween->elapsed += dt;
        const bool done = tween->elapsed + kEndTolerance >= tween->duration;
        if (!done) {
            // Not being done means the duration exceeds the elapsed time by more than the
            // tolerance, so the divisor is above 0 here.
            const float progress = static_cast<float>(tween->elapsed / tween->duration);
            const float share = EaseValue(tween->ease, progress);
            object->transform().SetPosition(tween->start + (tween->target - tween->start) * share);
            continue;
        }
        // Sets the target itself, since start + (target - start) can miss it by a rounding error.
        object->transform().SetPosition(tween->target);
        tween->ended = true;
        if (tween->onComplete) {
            // Moved out first: the callback may drop the last handle or start another tween.
            std::function<void()> callback = std::move(tween->onComplete);
            try {
                callback();
            } catch (const std::exception& e) {
                // Looked up again because the callback may have destroyed the object before
                // throwing.
                const GameObject* owner = tween->object.Get();
                world.ReportError(
                    "Tween.onComplete on " + (owner != nullptr ? owner->Describe() : "a destroyed object"),
                    e.what());
            }
        }
    }
    std::erase_if(tweens_, [](const auto& tween) { return tween->ended || !tween->object.IsSet(); });
}

}  // namespace platform
